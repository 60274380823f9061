/*
 * Reads and writes one settings row by its key on the connection the caller passes in, so the
 * access is part of the caller's job; a key without a row gives nullopt.
 */
#include "host/services/settings_rows.h"

#include "core/json.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/settings_staff_tables.h"

namespace ostrel {

std::optional<QString> readSetting(Connection& db, const QString& key)
{
    const auto rows = selectRows<SettingRow>(db, "WHERE key = ?", {utf8(key)});
    if (rows.empty())
        return std::nullopt;
    return rows.front().value;
}

void writeSetting(Connection& db, const QString& key, const QString& value)
{
    insertOrUpdate(db, SettingsCompanion().set<&SettingRow::key>(key).set<&SettingRow::value>(value));
}

} // namespace ostrel
