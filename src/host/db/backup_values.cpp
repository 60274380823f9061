// Stored values taken from the backups when the live file's copy does not read.
#include "host/db/backup_values.h"

#include "host/db/backup_files.h"
#include "host/db/sql/connection.h"

namespace ostrel {

std::optional<BackupValue> settingInBackups(const QString& data, const std::string& key, const StoredValueReader& reads)
{
    for (const QFileInfo& backup : listBackups(data)) {
        try {
            std::optional<QString> value;
            Connection(backup.filePath(), Connection::OpenMode::existingOnly)
                .query("SELECT value FROM settings WHERE key = ?", {key}, [&](const ResultRow& row) { value = row.text(0); });
            if (!value)
                continue;
            reads(*value);
            return BackupValue{*value, backup.fileName()};
        } catch (const std::exception&) {
            // A backup that cannot be read, or whose value does not read either, holds nothing to take.
        }
    }
    return std::nullopt;
}

} // namespace ostrel
