#pragma once

#include "host/db/sql/column.h"
#include "host/db/sql/column_map.h"
#include "host/db/sql/result_row.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// A value set keeps its present slots as bits of one 64-bit word.
inline constexpr std::size_t kMaxTableColumns = 64;

// A table's description as the SQL side sees it: names, column definitions, key and the
// integrity check of a write. Knows nothing of the row record's type.
class TableInfo {
public:
    struct Naming {
        std::string sqlName;
        QString rowClass;
        // Only for a table without the auto-increment "id": its key columns, in key order.
        std::vector<std::string> primaryKey = {};
    };

    [[nodiscard]] const std::string& name() const { return m_naming.sqlName; }
    // The alias when there is one, else the SQL name.
    [[nodiscard]] const std::string& nameInStatements() const { return m_alias.empty() ? name() : m_alias; }
    [[nodiscard]] const QString& rowClass() const { return m_naming.rowClass; }
    // The value set's class: the SQL name in upper camel case and "Companion".
    [[nodiscard]] const QString& companionClass() const { return m_companionClass; }

    [[nodiscard]] std::size_t columnCount() const { return m_specs.size(); }
    [[nodiscard]] const ColumnSpec& spec(std::size_t index) const { return *m_specs[index]; }
    [[nodiscard]] const std::vector<std::string_view>& columnNames() const { return m_names; }
    [[nodiscard]] std::vector<std::string> primaryKey() const;
    // A table keyed otherwise than by an auto-increment "id" can be given SQLite's row number.
    [[nodiscard]] bool hasRowidSlot() const;

    // CREATE TABLE IF NOT EXISTS "name" (definitions[, PRIMARY KEY (...)]);
    [[nodiscard]] std::string createSql() const;
    // "name" or "name" AS "alias", for a FROM clause.
    [[nodiscard]] std::string fromSql() const;
    // The columns for a SELECT, qualified by the name in statements; labelled with that name
    // and a full stop when `prefixed` (for joins).
    [[nodiscard]] std::string selectList(bool prefixed = false) const;
    // "name in statements"."column"
    [[nodiscard]] std::string qualified(const ColumnSpec& column) const;

    // The same table under another name in statements ("excluded" in an insert-or-update).
    [[nodiscard]] TableInfo aliased(std::string alias) const
    {
        TableInfo copy = *this;
        copy.m_alias = std::move(alias);
        return copy;
    }

    // Throws InvalidDataError listing every column the write may not carry as it is;
    // `describe` gives the write's text form for the message.
    void checkWrite(const ColumnMap& write, bool inserting, const std::function<QString()>& describe) const;

protected:
    TableInfo(Naming naming, std::vector<const ColumnSpec*> specs);
    void setAlias(std::string alias) { m_alias = std::move(alias); }

private:
    Naming m_naming;
    QString m_companionClass;
    std::string m_alias;
    std::vector<const ColumnSpec*> m_specs;
    std::vector<std::string_view> m_names;
};

// The description of one table whose rows are `Row`: written once, it gives the CREATE
// text, the value sets' slots, the integrity check, the row mapping and the JSON form.
template <typename Row>
class Table : public TableInfo {
public:
    template <typename... Builders>
    explicit Table(Naming naming, Builders... columns)
        : Table(std::move(naming), std::vector<std::shared_ptr<const Column<Row>>>{std::move(columns).build()...})
    {
    }

    [[nodiscard]] const Column<Row>& column(std::size_t index) const { return *m_columns[index]; }

    // The position of the column bound to `member`.
    template <typename T>
    [[nodiscard]] std::size_t indexOf(T Row::*member) const
    {
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const auto* bound = dynamic_cast<const MemberColumn<Row, T>*>(m_columns[i].get());
            if (bound && bound->member() == member)
                return i;
        }
        throw std::logic_error("not a column of " + name());
    }

    [[nodiscard]] Table aliased(std::string alias) const
    {
        Table copy = *this;
        copy.setAlias(std::move(alias));
        return copy;
    }

    // Reads a row from the labels "column", or "prefix.column" when a prefix is given.
    [[nodiscard]] Row map(const ResultRow& result, std::string_view prefix = {}) const
    {
        const std::vector<int>& positions = result.positions(m_columns.data(), prefix, columnNames());
        Row row{};
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            m_columns[i]->read(result, positions[i], row);
        return row;
    }

    [[nodiscard]] Json toJson(const Row& row) const
    {
        Json out = Json::object();
        for (const auto& c : m_columns)
            out[utf8(c->spec().field())] = c->json(row);
        return out;
    }

    // RowClass(field: value, ...)
    [[nodiscard]] QString toString(const Row& row) const
    {
        QStringList fields;
        for (const auto& c : m_columns)
            fields.push_back(c->spec().field() + QStringLiteral(": ") + c->text(row));
        return rowClass() + u'(' + fields.join(QStringLiteral(", ")) + u')';
    }

    [[nodiscard]] bool equal(const Row& a, const Row& b) const
    {
        for (const auto& c : m_columns) {
            if (!c->equal(a, b))
                return false;
        }
        return true;
    }

    [[nodiscard]] std::size_t hash(const Row& row) const
    {
        std::size_t out = 0;
        for (const auto& c : m_columns)
            out = out * 31 + c->hash(row);
        return out;
    }

private:
    Table(Naming naming, std::vector<std::shared_ptr<const Column<Row>>> columns)
        : TableInfo(std::move(naming), specsOf(columns)), m_columns(std::move(columns))
    {
        if (m_columns.size() > kMaxTableColumns)
            throw std::logic_error(name() + " has too many columns");
    }

    static std::vector<const ColumnSpec*> specsOf(const std::vector<std::shared_ptr<const Column<Row>>>& columns)
    {
        std::vector<const ColumnSpec*> out;
        for (const auto& c : columns)
            out.push_back(&c->spec());
        return out;
    }

    // Shared with aliased copies.
    std::vector<std::shared_ptr<const Column<Row>>> m_columns;
};

// The table rows of type `Row` are stored in: the row's own `table()`, or a specialisation for
// a domain record the database stores as it is.
template <typename Row>
[[nodiscard]] const Table<Row>& tableOf()
{
    return Row::table();
}

} // namespace ostrel
