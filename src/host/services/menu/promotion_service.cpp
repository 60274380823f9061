// PromotionService: stored promotions, watches and the running ones.
#include "host/services/menu/promotion_service.h"

#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "core/json.h"
#include "core/record_list.h"
#include "core/protocol.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

namespace ostrel {
namespace {

// Keeps promotions as one JSON list under a single settings key and works out which of them run at
// a given moment. Each change reads the whole list, edits it and passes it to store, which writes
// it back, raises the menu version and runs a tick. That tick, like those of the timer begun in
// start, compares the running ids with m_running and emits an event for newly running promotions
// that ask to be announced. Reading tolerates damage: decode reports bad elements and skips them,
// while an unreadable list is handed to the settings service for mending.
constexpr const char* kNoDiscount = "A sale needs a discount";

std::set<QString> idsOf(const std::vector<Promotion>& promotions)
{
    std::set<QString> ids;
    for (const Promotion& promotion : promotions)
        ids.insert(promotion.id);
    return ids;
}

std::vector<Promotion>::iterator findId(std::vector<Promotion>& promotions, const QString& id)
{
    return std::find_if(promotions.begin(), promotions.end(), [&](const Promotion& p) { return p.id == id; });
}

// While the host runs the list itself must read: an element that does not is left out alone.
void requireList(const QString& stored)
{
    // Text that does not parse throws from parseJson, so both kinds of damage reach the caller as
    // an exception.
    if (!parseJson(utf8(stored)).is_array())
        throw JsonFormatError("expected a list");
}

} // namespace

PromotionService::PromotionService(SettingsService& settings, HostEventBus& events, ActivityLog& activity, Clock clock)
    : m_settings(settings), m_events(events), m_activity(activity), m_clock(std::move(clock))
{
}

// Format damage never throws out of here: null, empty, unparsable or non-list text gives an empty
// list, and a list of three with a damaged middle element gives the other two in order.
std::vector<Promotion> PromotionService::decode(const std::optional<QString>& stored)
{
    if (!stored || stored->isEmpty())
        return {};
    Json list;
    try {
        list = parseJson(utf8(*stored));
    } catch (const JsonFormatError& error) {
        reportOnce(QStringLiteral("The stored promotions cannot be read: ") + QString::fromUtf8(error.what()));
        return {};
    }
    if (!list.is_array()) {
        reportOnce(QStringLiteral("The stored promotions are not a list: ") + fromUtf8(dumpJson(list)));
        return {};
    }
    // One damaged element must not cost the others: the next save would write the list back
    // without them.
    std::vector<Promotion> promotions;
    for (const Json& element : list) {
        try {
            promotions.push_back(Promotion::fromJson(element));
        } catch (const JsonFormatError& error) {
            reportOnce(QStringLiteral("A stored promotion was skipped (") + QString::fromUtf8(error.what())
                       + QStringLiteral("): ") + fromUtf8(dumpJson(element)));
        }
    }
    return promotions;
}

// The list is decoded on every read, so the same damage would otherwise be reported each time. The
// text includes the element's JSON, so an element damaged in a new way is reported again.
void PromotionService::reportOnce(const QString& problem)
{
    if (m_reported.insert(problem).second)
        reportError(std::make_exception_ptr(JsonFormatError(utf8(problem))));
}

void PromotionService::readStored(const QString& stored)
{
    readRecordList<Promotion>(utf8(stored));
}

// Only the outer shape counts: [1] is readable although its element may be no promotion, while {}
// is not.
bool PromotionService::readable(const std::optional<QString>& stored)
{
    try {
        // An empty value is no list yet, as none is.
        if (stored && !stored->isEmpty())
            requireList(*stored);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QCoro::Task<> PromotionService::mend()
{
    return m_settings.mendFromBackups(QString::fromLatin1(kPromotionsKey), &requireList, QStringLiteral("[]"));
}

QCoro::Task<std::vector<Promotion>> PromotionService::all()
{
    // The check, the list requirement and the fallback [] go along with the key, so mending
    // follows the same rule here as in mend.
    auto reading = m_settings.getMendedValue(QString::fromLatin1(kPromotionsKey), &readable, &requireList, QStringLiteral("[]"));
    co_return decode(co_await reading);
}

Stream<std::vector<Promotion>> PromotionService::watchAll()
{
    using List = std::vector<Promotion>;
    const auto values = m_settings.watchValue(QString::fromLatin1(kPromotionsKey));
    return Stream<List>([this, values](StreamSink<List> sink) -> std::function<void()> {
        // The subscription is shared because std::function needs a copyable callable; the returned
        // function holds it and cancels it when the listener leaves.
        auto listening = std::make_shared<Subscription>(values.listen(
            [this, sink](const std::optional<QString>& stored) {
                // The mended value comes through the watch in turn.
                if (!readable(stored))
                    spawn(mend());
                // An unreadable value is still passed on, as decode's empty list, without waiting
                // for the mending spawned above.
                sink.data(decode(stored));
            },
            [sink](std::exception_ptr error) { sink.error(error); }, [sink] { sink.done(); }));
        return [listening] { listening->cancel(); };
    });
}

QCoro::Task<std::vector<Promotion>> PromotionService::running()
{
    auto reading = all();
    const std::vector<Promotion> promotions = co_await reading;
    co_return runningOf(promotions, m_clock());
}

// Works on copies and keeps the stored order; until is filled in on the copy alone, so the list
// passed in stays unchanged.
std::vector<Promotion> PromotionService::runningOf(const std::vector<Promotion>& promotions, const QDateTime& moment)
{
    std::vector<Promotion> runningNow;
    for (const Promotion& promotion : promotions) {
        if (!promotion.isRunningAt(moment))
            continue;
        runningNow.push_back(promotion);
        runningNow.back().until = promotion.runEnd(moment);
    }
    return runningNow;
}

QCoro::Task<> PromotionService::start()
{
    auto reading = running();
    // What already runs at this point is remembered without an event, so a restart does not
    // announce it again. A second call refreshes the set but keeps the timer.
    m_running = idsOf(co_await reading);
    if (m_timer)
        co_return;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(kTickInterval);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { spawn(tick()); });
    m_timer->start();
}

// Acts only when the set of running ids changes. If a and b ran before and b and c run now, the
// version is raised once and only c can be announced; the end of a has no event.
QCoro::Task<> PromotionService::tick(bool bump)
{
    if (m_busy)
        co_return;
    m_busy = true;
    // Set up after the busy check, so a call that is turned away leaves the flag to the tick that
    // owns it. It lowers the flag on every exit, a thrown error included.
    const auto notBusy = qScopeGuard([this] { m_busy = false; });

    auto reading = running();
    const std::vector<Promotion> runningNow = co_await reading;
    const std::set<QString> ids = idsOf(runningNow);
    // A copy, because m_running is replaced before the loop below asks which ids are new.
    const std::set<QString> before = m_running;
    if (ids == before)
        co_return;
    if (bump) {
        auto bumping = m_settings.bumpMenuVersion();
        co_await bumping;
    }
    // Remembered only once the phones have been told, so a failed raise is tried again.
    m_running = ids;
    for (const Promotion& promotion : runningNow) {
        if (promotion.announce && !before.contains(promotion.id))
            m_events.emit(PromotionStarted{std::make_shared<const Promotion>(promotion)});
    }
}

void PromotionService::dispose()
{
    m_timer.reset();
}

// Replaces the whole stored list, so callers must pass every promotion and not just the changed
// one. The write comes first: if it throws, no version is raised. The tick gets false because the
// version has just been raised here.
QCoro::Task<> PromotionService::store(std::vector<Promotion> promotions, std::optional<std::int64_t> staffId)
{
    auto writing = m_settings.setValue(QString::fromLatin1(kPromotionsKey), fromUtf8(dumpJson(recordsJson(promotions))),
                                       staffId, kPromotionsNeedManager);
    co_await writing;
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
    auto checking = tick(false);
    co_await checking;
}

// The parameters are taken by value because the coroutine still needs them after its first
// suspension, when a caller's temporaries may be gone.
QCoro::Task<> PromotionService::logStaff(QString action, LText name, QString suffix)
{
    auto reading = m_settings.restaurant();
    const RestaurantSettings restaurant = co_await reading;
    auto logging = m_activity.staff(action, {.details = name.of(restaurant.defaultLanguage) + suffix});
    co_await logging;
}

QCoro::Task<> PromotionService::save(Promotion promotion, std::optional<std::int64_t> staffId)
{
    auto reading = all();
    std::vector<Promotion> promotions = co_await reading;
    // A known id is overwritten in place and keeps its position in the list; a new one goes to the
    // end.
    if (auto same = findId(promotions, promotion.id); same != promotions.end())
        *same = promotion;
    else
        promotions.push_back(promotion);
    auto storing = store(std::move(promotions), staffId);
    co_await storing;
    auto logging = logStaff(QStringLiteral("promotion_saved"), promotion.name);
    co_await logging;
}

QCoro::Task<> PromotionService::remove(QString id, std::optional<std::int64_t> staffId)
{
    auto reading = all();
    std::vector<Promotion> promotions = co_await reading;
    const auto found = findId(promotions, id);
    // An unknown id ends quietly, with no write, version raise or log entry.
    if (found == promotions.end())
        co_return;
    // Copied before the erase, which invalidates found.
    const LText name = found->name;
    promotions.erase(found);
    auto storing = store(std::move(promotions), staffId);
    co_await storing;
    auto logging = logStaff(QStringLiteral("promotion_deleted"), name);
    co_await logging;
}

QCoro::Task<> PromotionService::setEnabled(QString id, bool enabled, std::optional<std::int64_t> staffId)
{
    auto reading = all();
    std::vector<Promotion> promotions = co_await reading;
    const auto found = findId(promotions, id);
    if (found == promotions.end())
        co_return;
    found->enabled = enabled;
    // Copied now because the list is moved into store before the log entry is written.
    const LText name = found->name;
    auto storing = store(std::move(promotions), staffId);
    co_await storing;
    auto logging = logStaff(QString::fromLatin1(enabled ? "promotion_on" : "promotion_off"), name);
    co_await logging;
}

QCoro::Task<Promotion> PromotionService::startFlashSale(LText name, std::int64_t percentOff,
                                                        std::chrono::milliseconds duration,
                                                        std::vector<std::int64_t> itemIds, bool announce,
                                                        std::optional<std::int64_t> staffId)
{
    // Checked before the list is read, so a refused sale leaves nothing stored; the error reaches
    // the caller when the task is awaited.
    if (percentOff < 1)
        throw std::invalid_argument(kNoDiscount);
    // One clock reading serves both ends, so the sale lasts exactly the given duration.
    const QDateTime now = m_clock();
    const Promotion sale{
        .id = newId(),
        .name = name,
        .percentOff = percentOff,
        .itemIds = std::move(itemIds),
        .startsAt = now,
        .endsAt = now.addMSecs(duration.count()),
        .announce = announce,
        .enabled = true,
    };
    auto reading = all();
    std::vector<Promotion> promotions = co_await reading;
    promotions.push_back(sale);
    // The sale has already started, so the tick inside store can announce it without waiting for
    // the timer.
    auto storing = store(std::move(promotions), staffId);
    co_await storing;
    // Rounded down for the log text only: a sale of 90 seconds is logged as 1 min but still ends
    // after 90 seconds.
    const auto minutes = std::chrono::floor<std::chrono::minutes>(duration).count();
    auto logging = logStaff(QStringLiteral("flash_sale"), name, QStringLiteral(" · %1 min").arg(minutes));
    co_await logging;
    co_return sale;
}

} // namespace ostrel
