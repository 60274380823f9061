#pragma once

#include "core/clock.h"
#include "core/stopwatch.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace ostrel {

class AppDatabase;
class SettingsService;

// Removes guests' personal traces once they are old: chat messages, phone identifiers on
// orders and the texts guests wrote; orders, visits and amounts stay for the reports. Age is
// measured on a retention clock kept in the settings, which moves on only while the host runs
// and never past the computer's clock, so a host that was off catches up gradually.
class RetentionService {
public:
    static constexpr std::chrono::seconds kPurgeInterval{3600};
    static constexpr std::chrono::seconds kChatLife{86'400};
    static constexpr std::chrono::seconds kGuestDataLife{2'592'000};
    // The retention clock moves on by up to this many hours for each hour the host runs.
    static constexpr int kCatchUpRate = 24;
    static constexpr const char* kClockKey = "retentionTime";

    RetentionService(AppDatabase& db, SettingsService& settings, Clock clock = systemClock(),
                     Stopwatch stopwatch = Stopwatch::started());
    RetentionService(const RetentionService&) = delete;
    RetentionService& operator=(const RetentionService&) = delete;

    // Reads the retention clock, then purges in one transaction: all of it or, on an error,
    // nothing (the clock may already have moved on).
    QCoro::Task<> purge();
    // Purges every hour; an hourly purge's error goes to the error hook.
    void start();
    void dispose();

private:
    QCoro::Task<QDateTime> retentionTime();

    AppDatabase& m_db;
    SettingsService& m_settings;
    Clock m_clock;
    Stopwatch m_running;
    std::optional<std::chrono::milliseconds> m_previousReading;
    std::unique_ptr<QTimer> m_timer;
};

} // namespace ostrel
