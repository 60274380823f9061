// When the backup state needs staff attention.
#include "host/services/backup/backup_status.h"

namespace ostrel {

bool BackupStatus::needsAttention(const QDateTime& now) const
{
    if (diskFull)
        return true;
    if (!checked)
        return false;
    if (failure || !lastSuccess)
        return true;
    const std::chrono::milliseconds age{lastSuccess->msecsTo(now)};
    return age > kAgeAttention || (unsaved && age > kUnsavedAttention);
}

} // namespace ostrel
