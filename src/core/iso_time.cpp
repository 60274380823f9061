/*
 * Writes times as UTC text and reads such text back as local time, giving none for unreadable
 * input.
 */
#include "core/iso_time.h"

namespace ostrel {

QString isoUtc(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

std::optional<QDateTime> parseIsoTime(const QString& text)
{
    const QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time.toLocalTime();
}

} // namespace ostrel
