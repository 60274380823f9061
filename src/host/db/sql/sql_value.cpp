/*
 * Writes values and names as SQL text. Strings and names share one quoting routine and differ only
 * in the quote character; null becomes NULL and numbers go through QString::number.
 */
#include "host/db/sql/sql_value.h"

#include "core/json.h"

namespace ostrel {

namespace {

std::string quotedText(std::string_view text, char quote)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    for (char c : text) {
        // A quote inside the text is doubled so that it does not end the literal: it's becomes
        // 'it''s'.
        if (c == quote)
            out += quote;
        out += c;
    }
    out += quote;
    return out;
}

} // namespace

std::string sqlLiteral(const SqlValue& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>)
                return "NULL";
            else if constexpr (std::is_same_v<V, std::string>)
                return quotedText(v, '\'');
            else
                return utf8(QString::number(v));
        },
        value);
}

std::string quoteName(std::string_view name)
{
    return quotedText(name, '"');
}

} // namespace ostrel
