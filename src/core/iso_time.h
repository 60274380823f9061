#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// A time in UTC as ISO-8601 with milliseconds: 2024-05-01T12:03:22.123Z.
[[nodiscard]] QString isoUtc(const QDateTime& time);
// An ISO-8601 time (with or without fraction and zone; without a zone it is local time) as a
// local date-time; none when the text is no such time.
[[nodiscard]] std::optional<QDateTime> parseIsoTime(const QString& text);

} // namespace ostrel
