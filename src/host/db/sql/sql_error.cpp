/*
 * Recognises constraint failures by primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 &
 * 0xff gives 19, SQLITE_CONSTRAINT.
 */
#include "host/db/sql/sql_error.h"

#include <sqlite3.h>

namespace ostrel {

SqlError::SqlError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}

bool SqlError::isConstraint() const
{
    return primaryCode() == SQLITE_CONSTRAINT;
}

} // namespace ostrel
