#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrel {

// One value bound to a statement or read from a result; text is UTF-8.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlArgs = std::vector<SqlValue>;

// SQL written in place of a bound value ("guest_no + ?"), with its own parameters.
struct SqlExpression {
    std::string sql;
    SqlArgs args;

    friend bool operator==(const SqlExpression&, const SqlExpression&) = default;
};

// The value as an SQL literal for a DEFAULT clause: text quoted, quotes doubled.
[[nodiscard]] std::string sqlLiteral(const SqlValue& value);
// An identifier in double quotes, inner double quotes doubled.
[[nodiscard]] std::string quoteName(std::string_view name);

} // namespace ostrel
