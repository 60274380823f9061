// MenuService: today's dishes, specials and the day-change check.
#include "host/services/menu/menu_service.h"

#include "core/async/task.h"
#include "core/schedule.h"
#include "host/db/database.h"
#include "host/db/tables/menu_tables.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

namespace ostrel {
namespace {

// Keeps each dish's state for the current day and drops marks left from other days. setToday and
// clearSpecials write the special and off marks as day keys taken from the service's clock.
// checkDay runs at startDayWatch and on every timer tick, and when the key differs from
// m_checkedDay it removes marks carrying another date. Changes end in a raised menu version or go
// through changeNamed.
QString todayAction(DishToday state)
{
    switch (state) {
    case DishToday::available:
        return QStringLiteral("item_back_today");
    case DishToday::special:
        return QStringLiteral("item_special");
    case DishToday::off:
        return QStringLiteral("item_off_today");
    case DishToday::soldOut:
        return QStringLiteral("sold_out");
    }
    return {};
}

// A null mark clears the column, so a dish entering another state loses its old date.
std::optional<QString> markFor(bool set, const QString& day)
{
    return set ? std::optional(day) : std::nullopt;
}

} // namespace

QString MenuService::today() const
{
    return dateKey(m_clock());
}

// One call sets all three columns together, so the states exclude each other: choosing special
// writes soldOut false, today's key in specialDate and null in offDate.
QCoro::Task<> MenuService::setToday(std::int64_t itemId, DishToday state, std::optional<std::int64_t> staffId)
{
    const bool soldOut = state == DishToday::soldOut;
    const auto values = ItemsCompanion()
                            .set<&MenuItem::soldOut>(soldOut)
                            .set<&MenuItem::specialDate>(markFor(state == DishToday::special, today()))
                            .set<&MenuItem::offDate>(markFor(state == DishToday::off, today()));
    auto changing = changeNamed<MenuItem>(itemId, kDishMissing, todayAction(state), {staffId, StaffRole::waiter},
                                          [itemId, values, soldOut](Connection& db) {
                                              updateRows(db, values, "id = ?", {itemId});
                                              // A count with no portions left would refuse every order of a dish shown as on.
                                              if (!soldOut)
                                                  updateRows(db, ItemsCompanion().set<&MenuItem::stock>(std::nullopt),
                                                             "id = ? AND stock < 1", {itemId});
                                          });
    co_await changing;
}

QCoro::Task<std::int64_t> MenuService::clearSpecials(std::optional<std::int64_t> staffId)
{
    // The day key is worked out before the job is queued and captured by value, so the update
    // matches the day on which the call was made.
    auto job = m_db.transaction([day = utf8(today()), actor = MenuActor{staffId, StaffRole::waiter}](Connection& db) {
        requireMenuRole(db, actor);
        return updateRows(db, ItemsCompanion().set<&MenuItem::specialDate>(std::nullopt), "special_date = ?", {day});
    });
    const std::int64_t cleared = co_await job;
    // When no dish carried today's special mark, neither the menu version nor the activity log is
    // touched.
    if (cleared == 0)
        co_return 0;
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
    auto logging = m_activity.staff(QStringLiteral("specials_cleared"), {.by = staffId, .details = QString::number(cleared)});
    co_await logging;
    co_return cleared;
}

void MenuService::startDayWatch()
{
    // A repeated call keeps the existing timer but still runs a check at once.
    if (!m_dayTimer) {
        m_dayTimer = std::make_unique<QTimer>();
        m_dayTimer->setInterval(kDayWatchInterval);
        // The timer is also the connection's context object, so destroying it in stopDayWatch ends
        // the ticks.
        QObject::connect(m_dayTimer.get(), &QTimer::timeout, m_dayTimer.get(), [this] { spawn(runDayCheck()); });
        m_dayTimer->start();
    }
    spawn(runDayCheck());
}

void MenuService::stopDayWatch()
{
    m_dayTimer.reset();
}

QCoro::Task<> MenuService::runDayCheck()
{
    auto checking = checkDay();
    co_await checking;
}

// Returns false when this date was already taken, and true after the clean-up and the version
// raise, even if no row held an old mark. The sold-out flag has no date and is left as it is.
QCoro::Task<bool> MenuService::checkDay()
{
    const QString day = today();
    if (day == m_checkedDay)
        co_return false;
    // Taken before the database work, so a tick arriving meanwhile leaves this date alone.
    m_checkedDay = day;
    auto job = m_db.transaction([day = utf8(day)](Connection& db) {
        // The comparison is for a different date, not an earlier one, so a mark dated ahead, as
        // after the clock is set back, goes too.
        updateRows(db, ItemsCompanion().set<&MenuItem::specialDate>(std::nullopt),
                   "special_date IS NOT NULL AND special_date <> ?", {day});
        updateRows(db, ItemsCompanion().set<&MenuItem::offDate>(std::nullopt), "off_date IS NOT NULL AND off_date <> ?",
                   {day});
    });
    co_await job;
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
    co_return true;
}

} // namespace ostrel
