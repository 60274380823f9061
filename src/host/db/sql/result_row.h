#pragma once

#include "host/db/sql/sql_value.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace ostrel {

// The current row of a running query, read by column position. Positions are found by
// label once per query and kept for the rows that follow.
class ResultRow {
public:
    explicit ResultRow(sqlite3_stmt* stmt);

    // The position of a column label, -1 when the result has none.
    [[nodiscard]] int positionOf(std::string_view label) const;

    // A missing position (-1) reads as NULL.
    [[nodiscard]] bool isNull(int position) const;
    // A stored real is truncated toward zero; a stored text must be a whole number.
    [[nodiscard]] std::int64_t integer(int position) const;
    // Any stored value's text form.
    [[nodiscard]] QString text(int position) const;
    [[nodiscard]] std::string_view utf8(int position) const;
    [[nodiscard]] SqlValue value(int position) const;

    // The positions of `labels`, looked up on the first row and reused for the next ones.
    // `owner` tells apart the lists of different readers of one row (a join's tables).
    [[nodiscard]] const std::vector<int>& positions(const void* owner, std::string_view prefix,
                                                    const std::vector<std::string_view>& names) const;

private:
    struct Plan {
        const void* owner;
        std::string prefix;
        std::vector<int> positions;
    };

    sqlite3_stmt* m_stmt;
    std::vector<std::string> m_labels;
    mutable std::deque<Plan> m_plans; // stable: callers hold a plan while another is added
};

} // namespace ostrel
