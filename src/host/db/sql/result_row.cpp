/*
 * Reads the current row of a SQLite statement by column position, converting each stored value to
 * the type asked for. Labels are copied once at construction; positions() resolves a reader's
 * column names against them and keeps the result for the following rows. The object does not step
 * the statement, so the same ResultRow serves each row in turn.
 */
#include "host/db/sql/result_row.h"

#include "host/db/sql/sql_error.h"

#include <sqlite3.h>

#include <charconv>

namespace ostrel {

ResultRow::ResultRow(sqlite3_stmt* stmt) : m_stmt(stmt)
{
    const int count = sqlite3_column_count(stmt);
    m_labels.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_labels.emplace_back(sqlite3_column_name(stmt, i));
}

int ResultRow::positionOf(std::string_view label) const
{
    // With duplicate labels the first column wins.
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (m_labels[i] == label)
            return static_cast<int>(i);
    }
    return -1;
}

bool ResultRow::isNull(int position) const
{
    return position < 0 || sqlite3_column_type(m_stmt, position) == SQLITE_NULL;
}

std::int64_t ResultRow::integer(int position) const
{
    // One call into the statement per column: reports read hundreds of thousands of them.
    sqlite3_value* value = sqlite3_column_value(m_stmt, position);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_FLOAT:
        return static_cast<std::int64_t>(sqlite3_value_double(value));
    default: {
        // NULL also lands here: its text is empty, which does not parse, so it throws. Callers
        // check isNull() first where NULL is allowed.
        const std::string_view text = utf8(position);
        std::int64_t out = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The end check refuses trailing characters: "12a" parses as 12 but stops at the "a".
        if (ec != std::errc() || end != text.data() + text.size())
            throw RowReadError("not a whole number: " + std::string(text));
        return out;
    }
    }
}

std::string_view ResultRow::utf8(int position) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, position));
    // The length is asked for after the text, because fetching the text may convert the value. The
    // view points into SQLite's memory and ends with the next step.
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, position))};
}

QString ResultRow::text(int position) const
{
    const std::string_view bytes = utf8(position);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

SqlValue ResultRow::value(int position) const
{
    switch (position < 0 ? SQLITE_NULL : sqlite3_column_type(m_stmt, position)) {
    case SQLITE_NULL:
        return nullptr;
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(m_stmt, position));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, position);
    default:
        return std::string(utf8(position));
    }
}

const std::vector<int>& ResultRow::positions(const void* owner, std::string_view prefix,
                                             const std::vector<std::string_view>& names) const
{
    for (const auto& plan : m_plans) {
        // `names` is not compared, so one owner and prefix must always come with the same list.
        if (plan.owner == owner && plan.prefix == prefix)
            return plan.positions;
    }
    Plan plan{owner, std::string(prefix), {}};
    plan.positions.reserve(names.size());
    std::string label;
    for (const auto name : names) {
        // Prefix "o" and name "id" look for the label "o.id".
        label = prefix.empty() ? std::string(name) : std::string(prefix) + "." + std::string(name);
        plan.positions.push_back(positionOf(label));
    }
    m_plans.push_back(std::move(plan));
    return m_plans.back().positions;
}

} // namespace ostrel
