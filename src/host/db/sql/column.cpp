/*
 * Derives a column's SQL definition, and the rules for writing it, from its name, kind and
 * nullability and from the default and constraint set on it so far.
 */
#include "host/db/sql/column.h"

#include "host/db/sql/naming.h"

namespace ostrel {

// The field name is built from m_name, not from the moved-from parameter; this relies on m_name
// being declared before m_field.
ColumnSpec::ColumnSpec(std::string name, ColumnKind kind, bool nullable)
    : m_name(std::move(name)), m_field(camelCase(m_name, false)), m_kind(kind), m_nullable(nullable)
{
}

const char* ColumnSpec::sqlType() const
{
    switch (m_kind) {
    case ColumnKind::integer:
    case ColumnKind::boolean:
    case ColumnKind::dateTime:
        return "INTEGER";
    case ColumnKind::text:
    case ColumnKind::converted:
    case ColumnKind::enumByName:
        return "TEXT";
    }
    return "TEXT";
}

bool ColumnSpec::requiredOnInsert() const
{
    return !m_nullable && !m_default && !m_autoIncrement;
}

bool ColumnSpec::checkedOnWrite() const
{
    return m_kind != ColumnKind::converted && m_kind != ColumnKind::enumByName;
}

void ColumnSpec::setAutoIncrementKey()
{
    // The constraint is replaced here, not appended to, so further constraints have to be added
    // after this call.
    m_autoIncrement = true;
    m_constraint = "PRIMARY KEY AUTOINCREMENT";
}

std::string ColumnSpec::definition() const
{
    std::string out = quoteName(m_name) + " " + sqlType() + (m_nullable ? " NULL" : " NOT NULL");
    if (m_default)
        out += " DEFAULT " + *m_default;
    if (!m_constraint.empty())
        out += " " + m_constraint;
    return out;
}

} // namespace ostrel
