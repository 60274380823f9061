#pragma once

#include "core/models/orders.h"
#include "core/models/tables.h"
#include "host/services/staff/staff_role.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ostrel {

// Stored codes as words in the staff language.
[[nodiscard]] QString requestLabel(const QString& type);
// The icon name of a request type, from the Material icon set.
[[nodiscard]] QString requestIcon(const QString& type);
[[nodiscard]] QString requestText(const ServiceRequest& request);
// One line for a celebration request from its stored JSON note.
[[nodiscard]] QString celebrationText(const QString& note);
[[nodiscard]] QString occasionLabel(const QString& occasion);
[[nodiscard]] QString staffRoleLabel(StaffRole role);
[[nodiscard]] QString lineStatusText(LineStatus status);
[[nodiscard]] QString tableStatusText(TableStatus status);
// 1 = Monday; any number outside 1 to 6 is Sunday.
[[nodiscard]] QString weekdayLabel(int weekday);
// The month and year as a heading in the staff language: "March 2025", "2025年3月".
[[nodiscard]] QString monthLabel(QDate date);
// Names as one list the staff language's way: "English and Монгол", "English、Монгол".
[[nodiscard]] QString listText(const QStringList& names);
// How long before `now` the moment was: "just now", "{n} min ago", "{h} h {m} min ago".
[[nodiscard]] QString timeAgo(const QDateTime& moment, const QDateTime& now = QDateTime::currentDateTime());

// The date and time forms every screen shares; the same in every staff language.
inline constexpr char kDateTimeFormat[] = "yyyy-MM-dd HH:mm";
inline constexpr char kDateFormat[] = "yyyy-MM-dd";
inline constexpr char kTimeFormat[] = "HH:mm";

[[nodiscard]] QString dateTimeText(const QDateTime& moment);
[[nodiscard]] QString dateText(const QDateTime& moment);
[[nodiscard]] QString dateText(QDate day);
[[nodiscard]] QString timeText(const QDateTime& moment);

} // namespace ostrel
