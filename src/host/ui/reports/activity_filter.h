#pragma once

#include "host/ui/kit/activity_labels.h"
#include "host/ui/kit/csv.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ostrel {

// The who filter that keeps only what guests' phones did.
inline constexpr char kGuestsFilter[] = "__guests";

// What the activity log is narrowed to: who did it (empty for everyone), its kind and a search.
struct ActivityFilter {
    QString who;
    std::optional<ActivityKind> kind;
    QString search;
};

// Whether an entry passes all three filters; the search runs on the texts as staff read them.
[[nodiscard]] bool activityMatches(const ActivityEntry& entry, const ActivityFilter& filter, const MoneyFormat& money);

// The distinct who-texts of the day's entries not made by guests, in character-code order.
[[nodiscard]] QStringList activityWhoChoices(const std::vector<ActivityEntry>& day);

// "menu-activity-" and the day.
[[nodiscard]] QString activityFileName(QDate day);
// The header and one row per entry, oldest first; `shown` is newest first as on screen.
[[nodiscard]] CsvRows activityCsvRows(const std::vector<ActivityEntry>& shown, const MoneyFormat& money);

} // namespace ostrel
