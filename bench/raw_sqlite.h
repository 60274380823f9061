#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

// The raw C API side of the benchmarks' baselines.
namespace ostrel::bench {

inline void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

inline void bindText(sqlite3_stmt* stmt, int index, const std::string& text)
{
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace ostrel::bench
