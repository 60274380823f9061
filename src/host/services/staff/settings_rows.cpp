// Worker-side reads and writes of settings and the menu version.
#include "host/services/staff/settings_rows.h"

#include "core/json.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/services/staff/settings_service.h"

namespace ostrel {

std::optional<QString> readSetting(Connection& db, const QString& key)
{
    const auto rows = selectRows<SettingRow>(db, "WHERE key = ?", {utf8(key)});
    if (rows.empty())
        return std::nullopt;
    // An empty stored value is returned as an empty string, which callers can tell from a missing
    // row.
    return rows.front().value;
}

void writeSetting(Connection& db, const QString& key, const QString& value)
{
    insertOrUpdate(db, SettingsCompanion().set<&SettingRow::key>(key).set<&SettingRow::value>(value));
}

std::int64_t readMenuVersion(Connection& db)
{
    const auto stored = readSetting(db, QString::fromLatin1(SettingsService::kMenuVersionKey));
    bool ok = false;
    // `ok` stays false when there is no row and becomes false for text such as "abc", so both
    // cases end in the first version rather than 0.
    const std::int64_t version = stored ? stored->toLongLong(&ok) : 0;
    return ok ? version : SettingsService::kFirstMenuVersion;
}

std::int64_t raiseMenuVersion(Connection& db)
{
    // A stored "12" becomes 13, and a missing version becomes 2. Reading and writing are two
    // steps, so the caller should run this in a transaction.
    const std::int64_t next = readMenuVersion(db) + 1;
    writeSetting(db, QString::fromLatin1(SettingsService::kMenuVersionKey), QString::number(next));
    return next;
}

} // namespace ostrel
