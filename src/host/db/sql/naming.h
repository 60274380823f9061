#pragma once

#include <QString>

#include <string_view>

namespace ostrel {

// An SQL name in camel case, as the records name it: "created_at" gives "createdAt", or
// "CreatedAt" with a capital first letter.
[[nodiscard]] inline QString camelCase(std::string_view snake, bool capitalFirst)
{
    QString out;
    bool upper = capitalFirst;
    for (char c : snake) {
        if (c == '_') {
            upper = true;
            continue;
        }
        out += upper ? QChar::fromLatin1(c).toUpper() : QChar::fromLatin1(c);
        upper = false;
    }
    return out;
}

} // namespace ostrel
