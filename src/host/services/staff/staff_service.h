#pragma once

#include "core/async/lock_chain.h"
#include "core/async/serial_worker.h"
#include "core/async/stream.h"
#include "core/clock.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/services/staff/pin_hash.h"
#include "host/services/staff/pin_lockout.h"
#include "host/services/staff/staff_role.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ostrel {

class ActivityLog;
class AppDatabase;

// Who may use the host, in which role and with which PIN. Members are never deleted; one who
// leaves is made inactive. While active members exist, every change to staff needs an active
// owner or manager as the actor; only before there is any may a caller act without one.
class StaffService {
public:
    static constexpr const char* kPinSaltKey = "pinSalt";

    // `pinHashIterations` is lowered by tests only.
    StaffService(AppDatabase& db, ActivityLog& activity, Clock clock = systemClock(),
                 int pinHashIterations = kPinHashIterations);

    // The active member with this PIN, or none (also while locked out). A member whose hash is
    // still in the older form gets the current form stored.
    QCoro::Task<std::optional<StaffRow>> verifyPin(QString pin);
    [[nodiscard]] std::chrono::milliseconds pinLockedFor() const { return m_lockout.remaining(); }

    // `by` is the acting member; without it the member signed in on this computer acts.
    QCoro::Task<std::int64_t> addStaff(QString name, QString pin, StaffRole role,
                                       std::optional<std::int64_t> by = std::nullopt);
    // A PIN of none keeps the member's PIN.
    QCoro::Task<> updateStaff(std::int64_t id, QString name, std::optional<QString> pin, StaffRole role, bool active,
                              std::optional<std::int64_t> by = std::nullopt);

    // Whether at least one active member exists.
    [[nodiscard]] QCoro::Task<bool> hasStaff();
    // Every member, active or not, by name; again after every change of the staff.
    [[nodiscard]] Stream<std::vector<StaffRow>> watchStaff();

private:
    // One PIN check from the lockout test to the count; checks run one after another, so
    // each sees the lockout that the ones before it caused.
    QCoro::Task<std::optional<StaffRow>> checkPin(QString pin);
    // Whether an inactive member's stored PIN belongs to an active member, compared off the loop.
    QCoro::Task<bool> pinTakenOnReturn(std::int64_t id);
    // The PIN under the stored salt, or under a new one when none is stored yet.
    QCoro::Task<PinCheck> preparePin(QString pin);

    AppDatabase& m_db;
    ActivityLog& m_activity;
    int m_iterations;
    PinLockout m_lockout;
    LockChain m_checks;
    // Derivations run here, off the event loop and off the database worker.
    std::unique_ptr<SerialWorker> m_hashing = std::make_unique<SerialWorker>();
};

} // namespace ostrel
