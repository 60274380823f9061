#pragma once

#include "core/async/stream.h"
#include "core/clock.h"
#include "core/i18n.h"
#include "core/promotions.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace ostrel {

class ActivityLog;
class HostEventBus;
class SettingsService;

// The restaurant's price promotions and their clock. The clock notices when promotions start
// or stop running, raises the menu version so that phones reload their prices, and announces
// each newly started promotion that is marked to be announced.
class PromotionService {
public:
    static constexpr const char* kPromotionsKey = "promotions";
    static constexpr std::chrono::seconds kTickInterval{15};
    static constexpr const char* kPromotionsNeedManager = "Only an owner or a manager can change the menu";

    PromotionService(SettingsService& settings, HostEventBus& events, ActivityLog& activity,
                     Clock clock = systemClock());

    // Reads a stored list whole, as the start check does, throwing where an element does not read.
    static void readStored(const QString& stored);

    // In stored order. A stored value that is no list is taken from the newest backup that holds
    // one (SettingsService::mendFromBackups); an element that cannot be read is left out and
    // reported to the error log.
    [[nodiscard]] QCoro::Task<std::vector<Promotion>> all();
    // The list now and again whenever the settings change.
    [[nodiscard]] Stream<std::vector<Promotion>> watchAll();
    // Those running now, in stored order, each a copy whose `until` is the end of its current run.
    [[nodiscard]] QCoro::Task<std::vector<Promotion>> running();
    // Those of the given ones that run at the moment, as `running` gives them.
    [[nodiscard]] static std::vector<Promotion> runningOf(const std::vector<Promotion>& promotions, const QDateTime& moment);

    // Remembers what runs now, so it is not announced, and starts the clock once.
    QCoro::Task<> start();
    // Compares what runs now with what ran at the last check; with `bump`, a difference raises
    // the menu version. Returns at once while another check is under way.
    QCoro::Task<> tick(bool bump = true);
    // Stops the clock; a check already under way finishes.
    void dispose();

    // Changes name the acting staff member and need an owner or a manager; without one they
    // pass only while no member is active (the first set-up).
    // Replaces the promotion with the same id where it stands, else appends it.
    QCoro::Task<> save(Promotion promotion, std::optional<std::int64_t> staffId = std::nullopt);
    // An id that no promotion has changes nothing.
    QCoro::Task<> remove(QString id, std::optional<std::int64_t> staffId = std::nullopt);
    QCoro::Task<> setEnabled(QString id, bool enabled, std::optional<std::int64_t> staffId = std::nullopt);
    // A promotion from now for the duration; no dishes means the whole menu. A percentage
    // below 1 is refused with std::invalid_argument.
    QCoro::Task<Promotion> startFlashSale(LText name, std::int64_t percentOff, std::chrono::milliseconds duration,
                                          std::vector<std::int64_t> itemIds, bool announce,
                                          std::optional<std::int64_t> staffId = std::nullopt);

private:
    [[nodiscard]] static bool readable(const std::optional<QString>& stored);
    QCoro::Task<> mend();
    [[nodiscard]] std::vector<Promotion> decode(const std::optional<QString>& stored);
    void reportOnce(const QString& problem);
    // Writes the list, raises the menu version and checks what runs without a second raise.
    QCoro::Task<> store(std::vector<Promotion> promotions, std::optional<std::int64_t> staffId);
    QCoro::Task<> logStaff(QString action, LText name, QString suffix = {});

    SettingsService& m_settings;
    HostEventBus& m_events;
    ActivityLog& m_activity;
    Clock m_clock;
    std::unique_ptr<QTimer> m_timer;
    std::set<QString> m_running;
    bool m_busy = false;
    // Every read meets a damaged value again; the error log hears of each problem once.
    std::set<QString> m_reported;
};

} // namespace ostrel
