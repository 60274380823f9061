/*
 * Wraps one SQLite prepared statement: the constructor compiles the text, bindAll fills the
 * parameters, step walks the rows and reset readies it for another run. SQLite refuses a bind on a
 * statement that was stepped and not yet reset, so the order is bindAll, step until it gives
 * false, then reset. A failing prepare, bind or step becomes an SqlError with the connection's
 * extended code.
 */
#include "host/db/sql/statement.h"

#include "host/db/sql/sql_error.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace ostrel {

namespace {

[[nodiscard]] bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : m_db(db)
{
    const char* tail = nullptr;
    // The length is passed because a string_view need not end in a zero byte.
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &m_stmt, &tail);
    if (rc != SQLITE_OK)
        throw SqlError(sqlite3_extended_errcode(db), std::string(sqlite3_errmsg(db)) + " in: " + std::string(sql));
    // SQLite prepares only the first statement of a text; the rest would silently never run.
    if (!isBlank(sql.substr(static_cast<std::size_t>(tail - sql.data())))) {
        // A constructor that throws gets no destructor call, so the statement is released here.
        sqlite3_finalize(m_stmt);
        throw SqlError(SQLITE_MISUSE, "more than one statement in: " + std::string(sql));
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bindAll(const SqlArgs& args)
{
    for (std::size_t i = 0; i < args.size(); ++i)
        bind(static_cast<int>(i) + 1, args[i]);
}

void Statement::bind(int index, const SqlValue& value)
{
    const int rc = std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>)
                return sqlite3_bind_null(m_stmt, index);
            else if constexpr (std::is_same_v<V, std::int64_t>)
                return sqlite3_bind_int64(m_stmt, index, v);
            else if constexpr (std::is_same_v<V, double>)
                return sqlite3_bind_double(m_stmt, index, v);
            else
                return sqlite3_bind_text64(m_stmt, index, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
        },
        value);
    if (rc != SQLITE_OK)
        fail();
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail();
}

void Statement::reset()
{
    // sqlite3_reset gives the last step's error again, which step has already thrown. It keeps the
    // bound values, hence the separate clearing.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void Statement::fail() const
{
    throw SqlError(sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db));
}

} // namespace ostrel
