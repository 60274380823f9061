#pragma once

#include "core/async/stream.h"
#include "core/models/settings.h"
#include "core/refused_action.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace ostrel {

class ActivityLog;
class AppDatabase;
class Connection;
class HostEventBus;

// The stored restaurant settings cannot be decoded; saving them anew mends it.
class UnreadableSettingsError : public RefusedAction {
public:
    static constexpr const char* kText =
        "The restaurant settings stored on this computer cannot be read, so guests cannot order. Check the Restaurant "
        "section and save it again.";
    UnreadableSettingsError() : RefusedAction(kText) {}
};

// The host's configuration: text values under text keys, each key's format owned by the
// service that uses it. This service owns the restaurant settings, the menu version and the
// set-up flag.
class SettingsService {
public:
    static constexpr const char* kRestaurantKey = RestaurantSettings::kKey;
    static constexpr const char* kMenuVersionKey = "menuVersion";
    static constexpr const char* kSetupDoneKey = "setupDone";
    static constexpr std::int64_t kFirstMenuVersion = 1;
    static constexpr const char* kBadDecimals = "Decimals must be from 0 to 4";
    static_assert(RestaurantSettings::kMaxCurrencyDecimals == 4, "kBadDecimals names the bound");

    SettingsService(AppDatabase& db, HostEventBus& events, ActivityLog& activity);

    // None when the key has no row.
    [[nodiscard]] QCoro::Task<std::optional<QString>> getValue(QString key);
    QCoro::Task<> setValue(QString key, QString value);
    // The same for `actor`, refused with `refusal` unless an owner or a manager.
    QCoro::Task<> setValue(QString key, QString value, std::optional<std::int64_t> actor, const char* refusal);
    [[nodiscard]] Stream<std::optional<QString>> watchValue(QString key);
    // Stores change(the stored value, none without a row) with the read in the same job, so
    // changes made at once each see the one before. `change` runs on the database's worker.
    QCoro::Task<> updateValue(QString key, std::function<QString(std::optional<QString>)> change);
    // When the stored value of `key` does not read as `reads` reads it (throwing), keeps it under
    // `key` + "Unreadable" and stores in its place the newest backup's value that reads, else
    // `empty`; the error log says which. A save then never writes over a list it could not read.
    // `reads` runs on the database's worker.
    QCoro::Task<> mendFromBackups(QString key, std::function<void(const QString&)> reads, QString empty);
    // The value of `key`, mended as above first when `readable` refuses it; a sound value stays
    // one read.
    [[nodiscard]] QCoro::Task<std::optional<QString>> getMendedValue(QString key,
                                                                     std::function<bool(const std::optional<QString>&)> readable,
                                                                     std::function<void(const QString&)> reads, QString empty);

    // The defaults while nothing is stored; a stored value that is not a JSON object fails.
    [[nodiscard]] QCoro::Task<RestaurantSettings> restaurant();
    [[nodiscard]] Stream<RestaurantSettings> watchRestaurant();
    // Stores the settings, raises the menu version and logs what staff changed. Decimals outside
    // 0 to RestaurantSettings::kMaxCurrencyDecimals are refused with std::invalid_argument.
    QCoro::Task<> saveRestaurant(RestaurantSettings settings);
    // The same for `actor`, refused with `refusal` unless an owner or a manager.
    QCoro::Task<> saveRestaurant(RestaurantSettings settings, std::optional<std::int64_t> actor, const char* refusal);

    // 1 when absent or not a whole number.
    [[nodiscard]] QCoro::Task<std::int64_t> menuVersion();
    // Raises the version by one and announces it with MenuChanged; gives the new version.
    QCoro::Task<std::int64_t> bumpMenuVersion();

    [[nodiscard]] QCoro::Task<bool> isSetUp();
    QCoro::Task<> markSetUp();

private:
    // `check` runs in the same job as the write, before it.
    QCoro::Task<> storeRestaurant(RestaurantSettings settings, std::function<void(Connection&)> check);

    AppDatabase& m_db;
    HostEventBus& m_events;
    ActivityLog& m_activity;
};

} // namespace ostrel
