#pragma once

#include "host/db/tables/schema.h"

#include <QString>

#include <optional>
#include <string>

namespace ostrel {

// A stored value as a backup holds it, with the backup's file name.
struct BackupValue {
    QString value;
    QString backup;
};

// The value of settings key `key` in the newest backup of the data folder whose value `reads`
// takes; none when no backup holds one it takes. Backups that cannot be read hold nothing.
[[nodiscard]] std::optional<BackupValue> settingInBackups(const QString& data, const std::string& key,
                                                          const StoredValueReader& reads);

} // namespace ostrel
