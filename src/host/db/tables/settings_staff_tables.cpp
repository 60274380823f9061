/*
 * Describes the settings, staff, activity log and shift tables. Settings rows are plain pairs of
 * text, and the meaning of a value is left to the readers registered in the schema code. The log
 * and the shifts hold staff ids without a foreign key, so removing a staff row neither fails
 * because of them nor changes them.
 */
#include "host/db/tables/settings_staff_tables.h"

namespace ostrel {

// The key column is the table's key, so a settings key has at most one row.
const Table<SettingRow>& SettingRow::table()
{
    static const Table<SettingRow> table({"settings", QStringLiteral("SettingRow"), {"key"}},
                                         column("key", &SettingRow::key),
                                         column("value", &SettingRow::value));
    return table;
}

// The column default makes a member active, but StaffRow starts with active as false. Code that
// builds the struct itself has to set the flag.
const Table<StaffRow>& StaffRow::table()
{
    static const Table<StaffRow> table({"staff", QStringLiteral("StaffRow")},
                                       autoIdColumn(&StaffRow::id),
                                       column("name", &StaffRow::name),
                                       column("pin_hash", &StaffRow::pinHash),
                                       column("role", &StaffRow::role).defaultsTo(QStringLiteral("waiter")),
                                       column("active", &StaffRow::active).defaultsTo(true));
    return table;
}

// The descriptive texts default to empty text rather than NULL, so an entry can leave them out.
// staff_id is optional, which allows an entry that names no member.
const Table<AuditRow>& AuditRow::table()
{
    // staff_id has no REFERENCES: an entry may name a member that does not exist.
    static const Table<AuditRow> table({"audit_log", QStringLiteral("AuditRow")},
                                       autoIdColumn(&AuditRow::id),
                                       column("staff_id", &AuditRow::staffId),
                                       column("action", &AuditRow::action),
                                       column("details", &AuditRow::details).defaultsTo(QString()),
                                       column("table_label", &AuditRow::tableLabel).defaultsTo(QString()),
                                       column("by_guest", &AuditRow::byGuest).defaultsTo(false),
                                       column("source", &AuditRow::source).defaultsTo(QString()),
                                       column("created_at", &AuditRow::createdAt));
    return table;
}

// ended_at is optional, so a shift can be stored before it has an end.
const Table<ShiftRow>& ShiftRow::table()
{
    static const Table<ShiftRow> table({"shifts", QStringLiteral("ShiftRow")},
                                       autoIdColumn(&ShiftRow::id),
                                       column("staff_id", &ShiftRow::staffId),
                                       column("started_at", &ShiftRow::startedAt),
                                       column("ended_at", &ShiftRow::endedAt));
    return table;
}

} // namespace ostrel
