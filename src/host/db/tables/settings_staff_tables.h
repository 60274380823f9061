#pragma once

#include "host/db/sql/companion.h"
#include "host/db/sql/row_record.h"
#include "host/db/sql/table.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace ostrel {

// One settings key with its value, whose format belongs to the key's owner.
struct SettingRow : RowRecord<SettingRow> {
    QString key;
    QString value;

    [[nodiscard]] static const Table<SettingRow>& table();
};
using SettingsCompanion = Companion<SettingRow>;

struct StaffRow : RowRecord<StaffRow> {
    std::int64_t id = 0;
    QString name;
    QString pinHash;
    QString role;
    bool active = false;

    [[nodiscard]] static const Table<StaffRow>& table();
};
using StaffCompanion = Companion<StaffRow>;

// One entry of the activity log.
struct AuditRow : RowRecord<AuditRow> {
    std::int64_t id = 0;
    std::optional<std::int64_t> staffId;
    QString action;
    QString details;
    QString tableLabel;
    bool byGuest = false;
    QString source;
    QDateTime createdAt;

    [[nodiscard]] static const Table<AuditRow>& table();
};
using AuditLogCompanion = Companion<AuditRow>;

// In the schema only: nothing reads or writes shifts, so they have no value set.
struct ShiftRow : RowRecord<ShiftRow> {
    std::int64_t id = 0;
    std::int64_t staffId = 0;
    QDateTime startedAt;
    std::optional<QDateTime> endedAt;

    [[nodiscard]] static const Table<ShiftRow>& table();
};

} // namespace ostrel
