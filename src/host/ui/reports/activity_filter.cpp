// Filtering the activity log, its who choices and its CSV rows.
#include "host/ui/reports/activity_filter.h"

#include "host/texts/host_texts.h"

#include <algorithm>
#include <ranges>

namespace ostrel {

namespace {

// Decides which activity entries pass the who, kind and search filters, collects the names offered
// as who choices and builds the CSV export's name and rows. Nothing is stored between calls: the
// caller passes the entries, and the money format where amounts become text.
constexpr char kCsvTimeFormat[] = "HH:mm:ss";

bool matchesWho(const ActivityEntry& entry, const QString& who)
{
    if (who.isEmpty())
        return true;
    if (who == QLatin1StringView(kGuestsFilter))
        return entry.byGuest;
    // A guest's entry is refused even when its who-text equals the chosen name, so picking a staff
    // name cannot bring in guests' actions.
    return !entry.byGuest && activityWho(entry) == who;
}

bool matchesSearch(const ActivityEntry& entry, const QString& search, const MoneyFormat& money)
{
    const QString needle = search.trimmed().toLower();
    if (needle.isEmpty())
        return true;
    // Each text is searched on its own, so a needle that spans the label and the table finds
    // nothing.
    for (const QString& text : {activityLabel(entry.action), activityDetails(entry, money), entry.table, activityWho(entry)}) {
        if (text.toLower().contains(needle))
            return true;
    }
    return false;
}

} // namespace

bool activityMatches(const ActivityEntry& entry, const ActivityFilter& filter, const MoneyFormat& money)
{
    // An unset kind lets every kind through. The search stands last because it builds four texts
    // per entry, which entries already refused never need.
    return matchesWho(entry, filter.who) && (!filter.kind || activityKind(entry.action) == *filter.kind)
           && matchesSearch(entry, filter.search, money);
}

QStringList activityWhoChoices(const std::vector<ActivityEntry>& day)
{
    QStringList names;
    for (const ActivityEntry& entry : day) {
        if (!entry.byGuest)
            names << activityWho(entry);
    }
    std::ranges::sort(names);
    names.removeDuplicates();
    return names;
}

QString activityFileName(QDate day)
{
    return QStringLiteral("menu-activity-") + day.toString(Qt::ISODate) + QStringLiteral(".csv");
}

CsvRows activityCsvRows(const std::vector<ActivityEntry>& shown, const MoneyFormat& money)
{
    CsvRows rows{{hs(QStringLiteral("Time")), hs(QStringLiteral("Who")), hs(QStringLiteral("What")),
                  hs(QStringLiteral("Table")), hs(QStringLiteral("Details"))}};
    for (const ActivityEntry& entry : std::views::reverse(shown)) {
        rows.push_back({entry.time.toLocalTime().toString(QLatin1StringView(kCsvTimeFormat)), activityWho(entry),
                        activityLabel(entry.action), entry.table, activityDetails(entry, money)});
    }
    return rows;
}

} // namespace ostrel
