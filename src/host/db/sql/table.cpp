/*
 * Turns a list of column specs into the SQL text that the reads and writes are built from, and
 * checks a write before it runs. Everything is derived from the naming, the specs and the alias,
 * so a copy with another alias gives the same table under a new qualifier. The specs and the name
 * views are not owned here: a TableInfo copy must not outlive the columns it was made from.
 */
#include "host/db/sql/table.h"

#include "host/db/sql/naming.h"
#include "host/db/sql/sql_error.h"

#include <QStringList>

namespace ostrel {

namespace {

const QString kRequired = QStringLiteral("This value was required, but isn't present");
const QString kNotNullable =
    QStringLiteral("This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.");

std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const auto& part : parts)
        out += (out.empty() ? "" : ", ") + part;
    return out;
}

} // namespace

// m_companionClass reads m_naming, not the moved-from parameter, and relies on m_naming being
// declared first. "dining_tables" gives DiningTablesCompanion.
TableInfo::TableInfo(Naming naming, std::vector<const ColumnSpec*> specs)
    : m_naming(std::move(naming)),
      m_companionClass(camelCase(m_naming.sqlName, true) + QStringLiteral("Companion")),
      m_specs(std::move(specs))
{
    for (const auto* spec : m_specs)
        m_names.push_back(spec->name());
}

// An auto-increment column wins over the key given in the naming, which is then ignored.
std::vector<std::string> TableInfo::primaryKey() const
{
    for (const auto* spec : m_specs) {
        if (spec->autoIncrement())
            return {spec->name()};
    }
    return m_naming.primaryKey;
}

bool TableInfo::hasRowidSlot() const
{
    return std::none_of(m_specs.begin(), m_specs.end(), [](const auto* spec) { return spec->autoIncrement(); });
}

std::string TableInfo::createSql() const
{
    std::vector<std::string> parts;
    for (const auto* spec : m_specs)
        parts.push_back(spec->definition());
    // Without an auto-increment column the naming must list a key, as SQLite rejects an empty
    // PRIMARY KEY ().
    if (hasRowidSlot()) {
        std::vector<std::string> key;
        for (const auto& column : m_naming.primaryKey)
            key.push_back(quoteName(column));
        parts.push_back("PRIMARY KEY (" + joined(key) + ")");
    }
    return "CREATE TABLE IF NOT EXISTS " + quoteName(name()) + " (" + joined(parts) + ");";
}

std::string TableInfo::fromSql() const
{
    return m_alias.empty() ? quoteName(name()) : quoteName(name()) + " AS " + quoteName(m_alias);
}

std::string TableInfo::qualified(const ColumnSpec& column) const
{
    return quoteName(nameInStatements()) + "." + quoteName(column.name());
}

std::string TableInfo::selectList(bool prefixed) const
{
    std::vector<std::string> parts;
    for (const auto* spec : m_specs) {
        std::string part = qualified(*spec);
        // In a join two tables may both have an "id"; the label "floors.id" keeps them apart for
        // Table::map with a prefix.
        if (prefixed)
            part += " AS " + quoteName(nameInStatements() + "." + spec->name());
        parts.push_back(std::move(part));
    }
    return joined(parts);
}

void TableInfo::checkWrite(const ColumnMap& write, bool inserting, const std::function<QString()>& describe) const
{
    QStringList failures;
    for (const auto* spec : m_specs) {
        if (!spec->checkedOnWrite())
            continue;
        if (const auto* entry = write.find(*spec)) {
            // Only a bound value can be tested for null here; what an expression yields is known
            // when SQLite runs it. A column left out is a failure on insert alone, since an update
            // leaves its stored value as it is.
            const auto* bound = std::get_if<SqlValue>(&entry->value);
            if (bound && std::holds_alternative<std::nullptr_t>(*bound) && !spec->nullable())
                failures.push_back(spec->field() + QStringLiteral(": ") + kNotNullable);
        } else if (inserting && spec->requiredOnInsert()) {
            failures.push_back(spec->field() + QStringLiteral(": ") + kRequired);
        }
    }
    if (failures.isEmpty())
        return;
    QString message = QStringLiteral("Sorry, ") + describe() + QStringLiteral(" cannot be used for that because: \n");
    for (const auto& failure : failures)
        message += QStringLiteral("\u2022 ") + failure + u'\n';
    throw InvalidDataError(utf8(message));
}

} // namespace ostrel
