/*
 * Turns a placeholder's value into display text or a plural count by testing which type the
 * variant holds.
 */
#include "host/texts/text_arg.h"

#include <QLocale>

namespace ostrel {

namespace {

constexpr int kDecimalBase = 10;

} // namespace

QString TextArg::toString() const
{
    if (const auto* text = std::get_if<QString>(&m_value))
        return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&m_value))
        return QString::number(*whole);
    // The shortest digits that read back as the same double, without an exponent: 2.0 gives "2".
    if (const auto* number = std::get_if<double>(&m_value))
        return QString::number(*number, 'f', QLocale::FloatingPointShortest);
    return QStringLiteral("null");
}

std::optional<std::int64_t> TextArg::wholeNumber() const
{
    if (const auto* whole = std::get_if<std::int64_t>(&m_value))
        return *whole;
    if (isNull())
        return std::nullopt;
    bool ok = false;
    // A double is judged by its text: 4.0 counts as 4, while 4.5 does not parse and gives nullopt.
    const auto count = toString().toLongLong(&ok, kDecimalBase);
    return ok ? std::optional<std::int64_t>(count) : std::nullopt;
}

} // namespace ostrel
