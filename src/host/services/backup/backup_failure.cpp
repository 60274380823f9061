// Turning a failed backup into the failure record staff are shown.
#include "host/services/backup/backup_failure.h"

#include "core/async/error_hook.h"
#include "core/refused_action.h"
#include "host/db/backup_files.h"
#include "host/db/disk_full.h"

#include <filesystem>

namespace ostrel {

// Sorts a caught exception into the text and optional reason that staff see. The disk-full test
// comes before the rethrow, so an error it recognises gets that text whatever its type.
BackupFailure backupFailureOf(const std::exception_ptr& error)
{
    const QString notSaved = QString::fromLatin1(kBackupNotSavedText);
    if (isDiskFull(error))
        return {QString::fromLatin1(kDiskFullText), std::nullopt};
    try {
        std::rethrow_exception(error);
    } catch (const RefusedAction& refused) {
        return {QString::fromStdString(refused.what()), std::nullopt};
    } catch (const std::filesystem::filesystem_error& fileError) {
        const QString systemMessage = QString::fromStdString(fileError.code().message()).trimmed();
        // An error code with a blank message falls back to what(), which keeps the reason from
        // being empty.
        return {notSaved, systemMessage.isEmpty() ? QString::fromStdString(fileError.what()) : systemMessage};
    } catch (...) {
        return {notSaved, errorMessage(error)};
    }
}

} // namespace ostrel
