#include "host/db/disk_full.h"

#include "host/db/sql/sql_error.h"

#include <sqlite3.h>

#include <cerrno>
#include <system_error>

namespace ostrel {

bool isDiskFull(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SqlError& sqlError) {
        // Growing the shared-memory file of the log fails with this one when the disk is full.
        return sqlError.primaryCode() == SQLITE_FULL || sqlError.code() == SQLITE_IOERR_SHMSIZE;
    } catch (const std::system_error& systemError) {
        const std::error_condition condition = systemError.code().default_error_condition();
        return condition.category() == std::generic_category()
               && (condition.value() == ENOSPC || condition.value() == EDQUOT);
    } catch (...) {
        return false;
    }
}

} // namespace ostrel
