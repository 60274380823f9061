#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace ostrel {

// Clock rules shared by menus, promotions and reports. Moments are read in local time;
// weekdays run 1 (Monday) to 7 (Sunday); a minute of the day runs 0 to 1439, 1440 being
// the end of the day.

inline constexpr int kMinutesPerDay = 1440;
inline constexpr int kMinutesPerHour = 60;
inline constexpr int kWeekDays = 7;
// Reports count a day from 04:00 to 04:00, so late service belongs to the evening it started.
inline constexpr int kReportDayStartMinute = 240;

// The minute of the day of a local time, seconds dropped.
[[nodiscard]] int minuteOfDay(const QDateTime& local);

// "YYYY-MM-DD" of the moment's local day; keys compare in date order as texts.
[[nodiscard]] QString dateKey(const QDateTime& moment);

// Whether the moment lies in a weekly window. The daily part holds `from` and not `to`; a `to`
// before `from` runs across midnight and its early part counts for the previous day. A missing
// or equal minute means the whole day; no weekdays means every day.
[[nodiscard]] bool inWeeklyWindow(const QDateTime& moment, const std::vector<int>& weekdays,
                                  std::optional<int> from, std::optional<int> to);

// The moment whose weekday decides an across-midnight window: in the early part (before `to`)
// the same time of day one calendar day earlier, seconds dropped; otherwise the moment itself.
[[nodiscard]] QDateTime businessDay(const QDateTime& moment, std::optional<int> from, std::optional<int> to);

// "HH:MM" of a minute of the day; 1440 gives "24:00".
[[nodiscard]] QString clockText(int minute);

// The local date a moment counts for in reports: the previous date before 04:00.
[[nodiscard]] QDate reportDay(const QDateTime& moment);

} // namespace ostrel
