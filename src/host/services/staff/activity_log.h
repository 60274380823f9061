#pragma once

#include "core/async/stream.h"
#include "core/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

class AppDatabase;
class Connection;

// One entry of the activity log as the activity screen shows it.
struct ActivityEntry {
    QDateTime time;
    QString action;
    QString details;
    QString table;
    std::optional<std::int64_t> staffId;
    // None without a staff member or when the member no longer exists.
    std::optional<QString> staffName;
    bool byGuest = false;
    QString source;
    // The stored row's id, which keeps a shown row the same row as the log grows.
    std::int64_t id = 0;

    friend bool operator==(const ActivityEntry&, const ActivityEntry&) = default;
};

// The optional parts of an entry; `staffId` is stored as given.
struct ActivityFields {
    QString details;
    QString table;
    bool byGuest = false;
    QString source;
    std::optional<std::int64_t> staffId;
};

// The optional parts of a staff entry; without `by` it carries the signed-in member.
struct StaffActivity {
    std::optional<std::int64_t> by;
    QString details;
    QString table;
};

// The restaurant's audit trail: who did what, when and at which table. Writers return once the
// entry is stored; it is never read back to rebuild state.
class ActivityLog {
public:
    static constexpr const char* kKitchenSource = "kitchen";

    explicit ActivityLog(AppDatabase& db, Clock clock = systemClock());

    // The member signed in on this computer; only the staff session changes it.
    [[nodiscard]] std::optional<std::int64_t> currentStaffId() const { return m_currentStaffId; }
    void setCurrentStaffId(std::optional<std::int64_t> id) { m_currentStaffId = id; }

    // The signed-in member is read at the call, not when the write runs.
    QCoro::Task<> staff(QString action, StaffActivity activity = {});
    // A staff entry's fields, for a job that writes it itself (insertActivity).
    [[nodiscard]] ActivityFields staffFields(StaffActivity activity) const;
    QCoro::Task<> guest(QString action, QString details = {}, QString table = {});
    QCoro::Task<> kitchen(QString action, QString details = {}, QString table = {});
    QCoro::Task<> system(QString action, QString details = {}, QString table = {});
    QCoro::Task<> write(QString action, ActivityFields fields);

    // The entries of the local calendar day that holds `time`, newest first.
    QCoro::Task<std::vector<ActivityEntry>> day(QDateTime time);
    // That day's entries now and again after every change of the log or the staff.
    [[nodiscard]] Stream<std::vector<ActivityEntry>> watchDay(QDateTime time);

private:
    AppDatabase& m_db;
    Clock m_clock;
    std::optional<std::int64_t> m_currentStaffId;
};

// Stores one entry on the database worker, inside a job that also writes what the entry
// records, so that both are written or neither.
void insertActivity(Connection& db, const QString& action, const ActivityFields& fields, const QDateTime& at);

} // namespace ostrel
