// Turning a failed backup into the failure record staff are shown.
#include "host/services/backup/backup_failure.h"

#include "core/async/error_hook.h"
#include "core/refused_action.h"
#include "host/db/backup_files.h"
#include "host/db/sql/sql_error.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace ostrel {
namespace {

[[nodiscard]] bool isDiskFull(const std::error_code& code)
{
    const std::error_condition condition = code.default_error_condition();
    return condition.category() == std::generic_category()
           && (condition.value() == ENOSPC || condition.value() == EDQUOT);
}

} // namespace

BackupFailure backupFailureOf(const std::exception_ptr& error)
{
    const QString notSaved = QString::fromLatin1(kBackupNotSavedText);
    try {
        std::rethrow_exception(error);
    } catch (const RefusedAction& refused) {
        return {QString::fromStdString(refused.what()), std::nullopt};
    } catch (const SqlError& sqlError) {
        if (sqlError.primaryCode() == SQLITE_FULL)
            return {QString::fromLatin1(kDiskFullText), std::nullopt};
        return {notSaved, errorMessage(error)};
    } catch (const std::filesystem::filesystem_error& fileError) {
        if (isDiskFull(fileError.code()))
            return {QString::fromLatin1(kDiskFullText), std::nullopt};
        const QString systemMessage = QString::fromStdString(fileError.code().message()).trimmed();
        return {notSaved, systemMessage.isEmpty() ? QString::fromStdString(fileError.what()) : systemMessage};
    } catch (...) {
        return {notSaved, errorMessage(error)};
    }
}

} // namespace ostrel
