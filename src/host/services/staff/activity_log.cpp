// The activity log: staff, guest, kitchen and system entries by day.
#include "host/services/staff/activity_log.h"

#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/db/watch.h"

#include <QTime>

#include <map>

namespace ostrel {
namespace {

// Takes seconds since the epoch, with `start` inside the range and `end` outside it, so an entry
// at exactly midnight belongs to one day only. Entries with equal times are ordered by id, the
// higher id first, which keeps their order the same on each read.
std::vector<ActivityEntry> readDay(Connection& db, std::int64_t start, std::int64_t end)
{
    const auto rows = selectRows<AuditRow>(db, "WHERE created_at >= ? AND created_at < ? ORDER BY created_at DESC, id DESC",
                                           {start, end});
    // The staff names are loaded once into a map, so that a day with many entries does not need a
    // query for each of them.
    std::map<std::int64_t, QString> names;
    for (const StaffRow& member : selectRows<StaffRow>(db))
        names.emplace(member.id, member.name);

    std::vector<ActivityEntry> entries;
    entries.reserve(rows.size());
    for (const AuditRow& row : rows) {
        std::optional<QString> staffName;
        if (row.staffId) {
            // An id without a staff row leaves the name empty, while the entry itself and its id
            // are still shown.
            if (const auto found = names.find(*row.staffId); found != names.end())
                staffName = found->second;
        }
        // The values follow the member order of ActivityEntry. Action, details and table are all
        // strings, so swapping two of them would still compile.
        entries.push_back({row.createdAt, row.action, row.details, row.tableLabel, row.staffId, staffName,
                           row.byGuest, row.source, row.id});
    }
    return entries;
}

} // namespace

ActivityLog::ActivityLog(AppDatabase& db, Clock clock) : m_db(db), m_clock(std::move(clock)) {}

QCoro::Task<> ActivityLog::staff(QString action, StaffActivity activity)
{
    // A QCoro task starts running when it is called, so staffFields reads the signed-in member
    // before the caller goes on; a sign-out afterwards does not change this entry.
    auto job = write(std::move(action), staffFields(std::move(activity)));
    co_await job;
}

ActivityFields ActivityLog::staffFields(StaffActivity activity) const
{
    // An explicit `by` wins: with 7 given and 3 signed in the entry carries 7, without `by` it
    // carries 3, and with neither it has no member.
    return {.details = std::move(activity.details),
            .table = std::move(activity.table),
            .staffId = activity.by ? activity.by : m_currentStaffId};
}

QCoro::Task<> ActivityLog::guest(QString action, QString details, QString table)
{
    auto job = write(std::move(action), {.details = std::move(details), .table = std::move(table), .byGuest = true});
    co_await job;
}

QCoro::Task<> ActivityLog::kitchen(QString action, QString details, QString table)
{
    auto job = write(std::move(action), {.details = std::move(details),
                                         .table = std::move(table),
                                         .source = QString::fromLatin1(kKitchenSource)});
    co_await job;
}

QCoro::Task<> ActivityLog::system(QString action, QString details, QString table)
{
    // No member, guest flag or source is set, even while somebody is signed in; that absence is
    // what sets a system entry apart.
    auto job = write(std::move(action), {.details = std::move(details), .table = std::move(table)});
    co_await job;
}

QCoro::Task<> ActivityLog::write(QString action, ActivityFields fields)
{
    // The clock is read while the capture is built, so the entry has the time of the call and not
    // of the moment the worker reaches it. Action and fields are copied because the job may run
    // later.
    auto job = m_db.run([action, fields, at = m_clock()](Connection& db) { insertActivity(db, action, fields, at); });
    co_await job;
}

QCoro::Task<std::vector<ActivityEntry>> ActivityLog::day(QDateTime time)
{
    // Midnight to the next date's midnight, so a day of a clock change has its true length.
    const QDate date = time.toLocalTime().date();
    const std::int64_t start = QDateTime(date, QTime(0, 0)).toSecsSinceEpoch();
    const std::int64_t end = QDateTime(date.addDays(1), QTime(0, 0)).toSecsSinceEpoch();
    auto job = m_db.run([start, end](Connection& db) { return readDay(db, start, end); });
    co_return co_await job;
}

Stream<std::vector<ActivityEntry>> ActivityLog::watchDay(QDateTime time)
{
    // The staff table is watched too, because the entries show names from it. `time` is fixed at
    // the call, so the stream stays on that day after midnight, and this log must outlive the
    // stream.
    return watchTables<std::vector<ActivityEntry>>(m_db, {&AuditRow::table(), &StaffRow::table()},
                                                   [this, time] { return day(time); });
}

void insertActivity(Connection& db, const QString& action, const ActivityFields& fields, const QDateTime& at)
{
    // Nothing falls back to the signed-in member here; a job that writes a staff entry itself gets
    // its fields from staffFields beforehand.
    insertRow(db, AuditLogCompanion()
                      .set<&AuditRow::staffId>(fields.staffId)
                      .set<&AuditRow::action>(action)
                      .set<&AuditRow::details>(fields.details)
                      .set<&AuditRow::tableLabel>(fields.table)
                      .set<&AuditRow::byGuest>(fields.byGuest)
                      .set<&AuditRow::source>(fields.source)
                      .set<&AuditRow::createdAt>(at));
}

} // namespace ostrel
