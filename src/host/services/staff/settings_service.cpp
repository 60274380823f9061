// SettingsService: stored values, the restaurant settings and their watches.
#include "host/services/staff/settings_service.h"

#include "core/async/error_hook.h"
#include "core/json.h"
#include "host/db/backup_values.h"
#include "host/db/database.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/db/watch.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_rows.h"
#include "host/services/staff/staff_access.h"

#include <QFileInfo>

#include <stdexcept>

namespace ostrel {
namespace {

constexpr const char* kSetUpValue = "true";

// No stored value means the defaults, but a value that is not readable JSON throws an error of its
// own, so that damaged settings do not pass for a fresh install.
RestaurantSettings decodeRestaurant(const std::optional<QString>& stored)
{
    if (!stored)
        return {};
    try {
        return RestaurantSettings::fromJson(parseJson(utf8(*stored)));
    } catch (const JsonFormatError&) {
        throw UnreadableSettingsError();
    }
}

// Serves both for storing and for comparing in storeRestaurant, so two settings count as equal
// when they would be stored as the same text.
QString restaurantText(const RestaurantSettings& settings)
{
    return fromUtf8(dumpJson(settings.toJson()));
}

} // namespace

SettingsService::SettingsService(AppDatabase& db, HostEventBus& events, ActivityLog& activity)
    : m_db(db), m_events(events), m_activity(activity)
{
}

QCoro::Task<std::optional<QString>> SettingsService::getValue(QString key)
{
    auto job = m_db.run([key](Connection& db) { return readSetting(db, key); });
    co_return co_await job;
}

QCoro::Task<> SettingsService::setValue(QString key, QString value)
{
    auto job = m_db.run([key, value](Connection& db) { writeSetting(db, key, value); });
    co_await job;
}

QCoro::Task<> SettingsService::setValue(QString key, QString value, std::optional<std::int64_t> actor,
                                        const char* refusal)
{
    // The role is checked in the job that writes, ahead of the write, so an exception from
    // requireRole leaves the value untouched. `refusal` is captured as a bare pointer, so its text
    // must live until the job has run, as a string literal does.
    auto job = m_db.run([key, value, actor, refusal](Connection& db) {
        requireRole(db, actor, StaffRole::manager, refusal);
        writeSetting(db, key, value);
    });
    co_await job;
}

QCoro::Task<> SettingsService::updateValue(QString key, std::function<QString(std::optional<QString>)> change)
{
    // `change` runs on the database worker between the read and the write, so it must not touch
    // state of the event loop. It gets nullopt for a missing key, and if it throws nothing is
    // written.
    auto job = m_db.transaction([key, change](Connection& db) { writeSetting(db, key, change(readSetting(db, key))); });
    co_await job;
}

// `reads` is a test that throws when it cannot read a text; its normal return means the value is
// good. A value that fails is set aside and replaced by one from a backup, or by `empty` when no
// backup has a usable one.
QCoro::Task<> SettingsService::mendFromBackups(QString key, std::function<void(const QString&)> reads, QString empty)
{
    const QString data = QFileInfo(m_db.path()).absolutePath();
    auto job = m_db.transaction([key, reads, empty, data](Connection& db) -> std::optional<QString> {
        // Read again inside the transaction, because the value may have been replaced since the
        // caller found it unreadable; a missing or by now readable value is left as it is.
        const std::optional<QString> stored = readSetting(db, key);
        if (!stored)
            return std::nullopt;
        try {
            reads(*stored);
            return std::nullopt;
        } catch (const std::exception&) {
            // Mended below.
        }
        // The same test is handed to the backup search, so the value taken from there is held to
        // the same standard as the stored one.
        const std::optional<BackupValue> kept = settingInBackups(data, utf8(key), reads);
        // The unreadable text of a key "plan" is kept under "planUnreadable". Both writes are in
        // one transaction, so the old text is not overwritten without its copy being stored.
        const QString aside = key + QStringLiteral("Unreadable");
        writeSetting(db, aside, *stored);
        writeSetting(db, key, kept ? kept->value : empty);
        // For the error log, not a staff text.
        const QString problem = QStringLiteral("The stored value of \"%1\" could not be read; it is kept under \"%2\" and %3")
                                    .arg(key, aside,
                                         kept ? QStringLiteral("the value of the backup %1 is used").arg(kept->backup)
                                              : QStringLiteral("no backup holds one that reads, so it starts empty"));
        return std::optional(problem);
    });
    // Reported only after the transaction has succeeded. The problem goes to the error reporter
    // rather than being thrown, since the caller can carry on with the mended value.
    if (const std::optional<QString> report = co_await job)
        reportError(std::make_exception_ptr(std::runtime_error(utf8(*report))));
}

// `readable` judges the value as read, including a missing one, while `reads` gets only existing
// text and signals failure by throwing. The two should agree, or a value refused by the first is
// left unmended by the second.
QCoro::Task<std::optional<QString>> SettingsService::getMendedValue(QString key,
                                                                    std::function<bool(const std::optional<QString>&)> readable,
                                                                    std::function<void(const QString&)> reads, QString empty)
{
    auto reading = getValue(key);
    const std::optional<QString> stored = co_await reading;
    // The usual case ends here with one plain read and no transaction.
    if (readable(stored))
        co_return stored;
    auto mending = mendFromBackups(key, std::move(reads), std::move(empty));
    co_await mending;
    // Mending returns nothing, so the value is read once more; this also picks up a value somebody
    // else stored in the meantime. A missing key still gives nullopt.
    auto again = getValue(key);
    co_return co_await again;
}

Stream<std::optional<QString>> SettingsService::watchValue(QString key)
{
    // The watch covers the whole settings table, so a change of another key also runs the read
    // again. The service must outlive the stream, which holds `this`.
    return watchTables<std::optional<QString>>(m_db, {&SettingRow::table()}, [this, key] { return getValue(key); });
}

QCoro::Task<RestaurantSettings> SettingsService::restaurant()
{
    auto stored = getValue(QString::fromLatin1(kRestaurantKey));
    co_return decodeRestaurant(co_await stored);
}

Stream<RestaurantSettings> SettingsService::watchRestaurant()
{
    // Each new read decodes the settings afresh, so unreadable ones surface here as
    // UnreadableSettingsError just as in restaurant().
    return watchTables<RestaurantSettings>(m_db, {&SettingRow::table()}, [this] { return restaurant(); });
}

QCoro::Task<> SettingsService::saveRestaurant(RestaurantSettings settings)
{
    return storeRestaurant(std::move(settings), {});
}

QCoro::Task<> SettingsService::saveRestaurant(RestaurantSettings settings, std::optional<std::int64_t> actor,
                                              const char* refusal)
{
    // The role check is passed along as a function so that it runs inside the storing job; the
    // other overload passes an empty one and skips it.
    return storeRestaurant(std::move(settings),
                           [actor, refusal](Connection& db) { requireRole(db, actor, StaffRole::manager, refusal); });
}

QCoro::Task<> SettingsService::storeRestaurant(RestaurantSettings settings, std::function<void(Connection&)> check)
{
    // Checked before anything is read or stored, so bad decimals leave settings, menu version and
    // log as they were.
    if (!RestaurantSettings::validDecimals(settings.currencyDecimals))
        throw std::invalid_argument(kBadDecimals);
    // The old settings are read before the write, since the log entries below come from comparing
    // old with new. If they are unreadable, `old` keeps the defaults and the comparison is made
    // against those.
    RestaurantSettings old;
    try {
        auto reading = restaurant();
        old = co_await reading;
    } catch (const UnreadableSettingsError&) {
        // Saving is how the owner mends them.
    }
    auto storing = m_db.run([check, text = restaurantText(settings)](Connection& db) {
        // Calling an empty std::function would throw, hence the test. A check that throws ends the
        // job before the write, and the version and the log are not reached either.
        if (check)
            check(db);
        writeSetting(db, QString::fromLatin1(kRestaurantKey), text);
    });
    co_await storing;
    // Comes after the settings are stored, so whoever reacts to MenuChanged by reading them finds
    // the new ones. The version rises on each save, even one that changes nothing.
    auto bumping = bumpMenuVersion();
    co_await bumping;

    if (old.orderingPaused != settings.orderingPaused) {
        auto logging = settings.orderingPaused
                           ? m_activity.staff(QStringLiteral("ordering_paused"), {.details = settings.orderingPausedMessage})
                           : m_activity.staff(QStringLiteral("ordering_resumed"));
        co_await logging;
    }
    // The pause has entries of its own; anything else changed is one "settings_saved".
    RestaurantSettings rest = old;
    // With the new pause values copied into the old settings, those two fields cannot cause a
    // difference. Pausing alone logs just "ordering_paused"; pausing and changing currencyDecimals
    // in one save logs "settings_saved" as well.
    rest.orderingPaused = settings.orderingPaused;
    rest.orderingPausedMessage = settings.orderingPausedMessage;
    if (restaurantText(rest) != restaurantText(settings)) {
        auto logging = m_activity.staff(QStringLiteral("settings_saved"));
        co_await logging;
    }
}

QCoro::Task<std::int64_t> SettingsService::menuVersion()
{
    auto job = m_db.run([](Connection& db) { return readMenuVersion(db); });
    co_return co_await job;
}

QCoro::Task<std::int64_t> SettingsService::bumpMenuVersion()
{
    // Read and write in one job on the worker, so two bumps never store the same version.
    auto job = m_db.transaction([](Connection& db) { return raiseMenuVersion(db); });
    const std::int64_t version = co_await job;
    // Sent only once the transaction has succeeded: if it fails, co_await throws and no version is
    // announced that was not stored.
    m_events.emit(MenuChanged{version});
    co_return version;
}

QCoro::Task<bool> SettingsService::isSetUp()
{
    auto stored = getValue(QString::fromLatin1(kSetupDoneKey));
    // A missing value compares unequal to the text, so an install without the key counts as not
    // set up, as does any value other than exactly "true".
    co_return co_await stored == QString::fromLatin1(kSetUpValue);
}

QCoro::Task<> SettingsService::markSetUp()
{
    auto job = setValue(QString::fromLatin1(kSetupDoneKey), QString::fromLatin1(kSetUpValue));
    co_await job;
}

} // namespace ostrel
