// The activity log screen's state: the shown day's live entries, the filters and the export.
#include "host/ui/reports/activity_screen_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/labels.h"
#include "host/ui/root/host_providers.h"

#include <QPointer>

namespace ostrel {

namespace {

// Until the restaurant's settings are read.
const MoneyFormat kFallbackMoney{QStringLiteral("₮"), 0, false};

// The value is what the filter stores and compares, while the text is only shown. They differ for
// "Everyone" and "Guests" and are the same for a name.
QVariantMap choice(const QString& text, const QString& value)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("value"), value}};
}

} // namespace

ActivityScreenModel::ActivityScreenModel(QObject* parent) : ActivityScreenModel(HostProviders::instance(), parent) {}

// A change of core or session goes through follow(), since either can decide whether the log may
// be read at all. A change of the restaurant's settings only needs refilter(), which formats the
// amounts again. The last call starts the first watch without waiting for a signal.
ActivityScreenModel::ActivityScreenModel(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_rows(new ActivityRows(this))
{
    connect(&host, &HostProviders::coreChanged, this, &ActivityScreenModel::follow);
    connect(host.session(), &StaffSession::changed, this, &ActivityScreenModel::follow);
    connect(host.restaurantStore(), &LiveStore::changed, this, &ActivityScreenModel::refilter);
    // Past midnight the shown day stops being today.
    connect(&host, &HostProviders::clockChanged, this, &ActivityScreenModel::changed);
    follow();
}

bool ActivityScreenModel::canManage() const
{
    return m_host.session()->canManage();
}

QString ActivityScreenModel::dayText() const
{
    return m_day.toString(QLatin1StringView(kDateFormat));
}

bool ActivityScreenModel::isToday() const
{
    return m_day == QDate::currentDate();
}

void ActivityScreenModel::setWhoFilter(const QString& who)
{
    // Setting the value already held does nothing, so a control that writes back what it has just
    // read starts no new round of signals.
    if (who == m_filter.who)
        return;
    m_filter.who = who;
    refilter();
}

QVariantList ActivityScreenModel::buildWhoChoices() const
{
    QVariantList choices{choice(hs(QStringLiteral("Everyone")), {}),
                         choice(hs(QStringLiteral("Guests")), QString::fromLatin1(kGuestsFilter))};
    QStringList names = m_entries ? activityWhoChoices(*m_entries) : QStringList();
    // A name chosen on another day stays shown rather than reading as "Everyone".
    if (!m_filter.who.isEmpty() && m_filter.who != QLatin1StringView(kGuestsFilter) && !names.contains(m_filter.who))
        names << m_filter.who;
    for (const QString& name : names)
        choices << choice(name, name);
    return choices;
}

// Compares values, not texts. An empty filter matches "Everyone" at 0, which is also the answer
// when nothing matches.
int ActivityScreenModel::whoIndex() const
{
    for (qsizetype at = 0; at < m_whoChoices.size(); ++at) {
        if (m_whoChoices[at].toMap().value(QStringLiteral("value")).toString() == m_filter.who)
            return int(at);
    }
    return 0;
}

QVariantList ActivityScreenModel::kinds() const
{
    QVariantList kinds;
    for (const ActivityKind kind : kActivityKinds)
        kinds << QVariantMap{{QStringLiteral("label"), activityKindLabel(kind)}, {QStringLiteral("icon"), activityKindIcon(kind)}};
    return kinds;
}

void ActivityScreenModel::setSearch(const QString& search)
{
    if (search == m_filter.search)
        return;
    m_filter.search = search;
    refilter();
}

// Keeps the order of m_entries and returns nothing until a first list has arrived. Both the screen
// and the export take their entries from here, so they apply the same filters.
std::vector<ActivityEntry> ActivityScreenModel::matching() const
{
    std::vector<ActivityEntry> shown;
    if (!m_entries)
        return shown;
    const MoneyFormat format = money();
    for (const ActivityEntry& entry : *m_entries) {
        if (activityMatches(entry, m_filter, format))
            shown.push_back(entry);
    }
    return shown;
}

void ActivityScreenModel::show(QDate day)
{
    // The day must be set before follow(), which reads it for the new watch. From here loading()
    // is true until entries for this day or an error arrive, because m_entriesDay still names the
    // old one.
    m_day = day;
    follow();
}

void ActivityScreenModel::step(int days)
{
    show(m_day.addDays(days));
}

void ActivityScreenModel::chooseKind(int kind)
{
    const bool known = kind >= 0 && kind < int(kActivityKinds.size());
    // With kind 2 chosen, passing 2 again clears the filter, and so does -1 or a number past the
    // end. The comparison sets a position against kindFilter(), the enumerator's number, so
    // kActivityKinds must list the kinds in enumerator order.
    m_filter.kind = known && kind != kindFilter() ? std::optional(kActivityKinds[std::size_t(kind)]) : std::nullopt;
    refilter();
}

void ActivityScreenModel::exportCsv()
{
    spawn(exportShown());
}

QCoro::Task<> ActivityScreenModel::exportShown()
{
    const std::vector<ActivityEntry> shown = matching();
    if (!canManage() || shown.empty())
        co_return;
    // The rows are built before the wait, so filters changed during the export do not alter the
    // file. Nothing after the wait uses this object.
    auto exporting = ostrel::exportCsv(QPointer<QObject>(this), activityFileName(m_day), activityCsvRows(shown, money()));
    co_await exporting;
}

// Starts the watch afresh for m_day. Entries reach the screen from the listener through m_entries
// and refilter().
void ActivityScreenModel::follow()
{
    m_watch.cancel();
    m_error.clear();
    HostCore* core = m_host.openCore();
    if (!core || !canManage()) {
        // Without an open core or the right to manage, the entries are dropped too, so a list
        // loaded earlier does not stay on screen after a sign-out.
        m_entries.reset();
        refilter();
        return;
    }
    // The old day's list stays until the new one arrives.
    m_watch = core->activity.watchDay(QDateTime(m_day, QTime(0, 0)))
                  .listen(
                      [this, day = m_day](std::vector<ActivityEntry> entries) {
                          // The captured day is the one this watch was started for, so
                          // m_entriesDay names the day the list belongs to.
                          m_entries = std::move(entries);
                          m_entriesDay = day;
                          m_error.clear();
                          refilter();
                      },
                      [this](std::exception_ptr error) {
                          // The entries stay as they were, and a non-empty error text ends
                          // loading().
                          m_error = errorText(error);
                          refilter();
                      });
    // Publishes the new day and the cleared error at once, before any entries have come.
    refilter();
}

void ActivityScreenModel::refilter()
{
    std::vector<ActivityRow> shown;
    const MoneyFormat format = money();
    for (const ActivityEntry& entry : matching())
        shown.push_back(activityRow(entry, format));
    // The rows and the who choices are brought up to date before changed() goes out, because
    // count() reads the rows and whoIndex() searches the choices when bindings react to it.
    m_rows->show(std::move(shown));
    if (QVariantList choices = buildWhoChoices(); choices != m_whoChoices) {
        m_whoChoices = std::move(choices);
        Q_EMIT whoChoicesChanged();
    }
    Q_EMIT changed();
}

MoneyFormat ActivityScreenModel::money() const
{
    const auto& restaurant = m_host.restaurant().current();
    return restaurant ? restaurant->money() : kFallbackMoney;
}

} // namespace ostrel
