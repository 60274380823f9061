#pragma once

#include "host/db/sql/sql_value.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrel {

class ColumnSpec;

// What a write sends for one column: a bound value or an SQL expression.
using ColumnValue = std::variant<SqlValue, SqlExpression>;

// What a write sends: columns in the table's column order, each with its value, and the
// row number when it is given.
struct ColumnMap {
    struct Entry {
        const ColumnSpec* column;
        ColumnValue value;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    std::vector<Entry> entries;
    std::optional<std::int64_t> rowid;

    [[nodiscard]] const Entry* find(const ColumnSpec& column) const
    {
        for (const auto& entry : entries) {
            if (entry.column == &column)
                return &entry;
        }
        return nullptr;
    }

    friend bool operator==(const ColumnMap&, const ColumnMap&) = default;
};

} // namespace ostrel
