#pragma once

#include <QString>

namespace ostrel {

// The first n UTF-16 units of a text, one fewer when the cut would split a surrogate pair:
// a lone surrogate cannot be written as UTF-8 and breaks the JSON sent to phones.
[[nodiscard]] inline QString firstChars(const QString& text, qsizetype n)
{
    if (n <= 0)
        return {};
    if (text.size() <= n)
        return text;
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

// A text is blank when nothing is left of it once white space is trimmed at both ends.
[[nodiscard]] inline bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace ostrel
