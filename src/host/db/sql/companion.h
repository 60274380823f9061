#pragma once

#include "host/db/sql/column_map.h"
#include "host/db/sql/table.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace ostrel {

template <auto Member>
struct MemberOf;
template <typename Row, typename T, T Row::*Member>
struct MemberOf<Member> {
    using RowType = Row;
    using Type = T;
};

// A value set: one present-or-absent slot per column of `Row`'s table, for one insert or
// update. Slots are named by the row field they fill: set<&StaffRow::name>(name).
template <typename Row>
class Companion {
public:
    Companion() = default;
    // Every slot present, filled from the row; a caller leaves out what it does not write.
    explicit Companion(Row row) : m_values(std::move(row))
    {
        const std::size_t count = tableOf<Row>().columnCount();
        m_present = count == kMaxTableColumns ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    }

    template <auto Member>
    Companion& set(const typename MemberOf<Member>::Type& value)
    {
        m_values.*Member = value;
        m_present |= bit<Member>();
        return *this;
    }
    template <auto Member>
    Companion& setAbsent()
    {
        m_present &= ~bit<Member>();
        return *this;
    }
    template <auto Member>
    [[nodiscard]] bool has() const
    {
        return (m_present & bit<Member>()) != 0;
    }
    template <auto Member>
    [[nodiscard]] const typename MemberOf<Member>::Type& get() const
    {
        return m_values.*Member;
    }

    // SQLite's row number; only tables keyed otherwise than by "id" have this slot.
    Companion& setRowid(std::optional<std::int64_t> rowid)
    {
        if (!tableOf<Row>().hasRowidSlot())
            throw std::logic_error(tableOf<Row>().name() + " has no row number slot");
        m_rowid = rowid;
        return *this;
    }

    // The present slots in column order, each bound to its value.
    [[nodiscard]] ColumnMap columnMap() const
    {
        const auto& table = tableOf<Row>();
        ColumnMap out;
        out.rowid = m_rowid;
        for (std::size_t i = 0; i < table.columnCount(); ++i) {
            if (m_present & (std::uint64_t{1} << i))
                out.entries.push_back({&table.spec(i), table.column(i).value(m_values)});
        }
        return out;
    }

    // StaffCompanion(id: Value.absent(), name: Value(Ann), ...)
    [[nodiscard]] QString toString() const
    {
        const auto& table = tableOf<Row>();
        QStringList slots;
        for (std::size_t i = 0; i < table.columnCount(); ++i) {
            const bool present = m_present & (std::uint64_t{1} << i);
            slots.push_back(table.spec(i).field() + QStringLiteral(": ") + slotText(present, table.column(i).text(m_values)));
        }
        if (table.hasRowidSlot())
            slots.push_back(QStringLiteral("rowid: ") + slotText(m_rowid.has_value(), m_rowid ? QString::number(*m_rowid) : QString()));
        return table.companionClass() + u'(' + slots.join(QStringLiteral(", ")) + u')';
    }

    friend bool operator==(const Companion& a, const Companion& b) { return a.columnMap() == b.columnMap(); }

private:
    template <auto Member>
    static std::uint64_t bit()
    {
        static_assert(std::is_same_v<typename MemberOf<Member>::RowType, Row>, "a field of another row record");
        static const std::size_t index = tableOf<Row>().indexOf(Member);
        return std::uint64_t{1} << index;
    }

    static QString slotText(bool present, const QString& value)
    {
        return present ? QStringLiteral("Value(") + value + u')' : QStringLiteral("Value.absent()");
    }

    Row m_values{};
    std::uint64_t m_present = 0;
    std::optional<std::int64_t> m_rowid;
};

// A raw column map: SQL expressions for the named columns only ("details" cut at a mark,
// a number raised by an offset).
template <typename Row>
class CustomValues {
public:
    template <auto Member>
    CustomValues& set(SqlExpression expression)
    {
        static_assert(std::is_same_v<typename MemberOf<Member>::RowType, Row>, "a field of another row record");
        const auto& table = tableOf<Row>();
        const ColumnSpec* column = &table.spec(table.indexOf(Member));
        std::erase_if(m_map.entries, [&](const auto& entry) { return entry.column == column; });
        m_map.entries.push_back({column, std::move(expression)});
        return *this;
    }

    [[nodiscard]] const ColumnMap& columnMap() const { return m_map; }

    // CompanionClass(column: expression, ...)
    [[nodiscard]] QString toString() const
    {
        QStringList parts;
        for (const auto& entry : m_map.entries)
            parts.push_back(entry.column->field() + QStringLiteral(": ")
                            + fromUtf8(std::get<SqlExpression>(entry.value).sql));
        return tableOf<Row>().companionClass() + u'(' + parts.join(QStringLiteral(", ")) + u')';
    }

private:
    ColumnMap m_map;
};

} // namespace ostrel
