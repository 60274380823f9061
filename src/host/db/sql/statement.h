#pragma once

#include "host/db/sql/sql_value.h"

#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace ostrel {

// One prepared statement; a text holding more than one is refused. Bound text is not copied by SQLite: the bound values must stay
// alive until the statement is reset.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the arguments to the parameters 1, 2, ... in order.
    void bindAll(const SqlArgs& args);
    // Runs to the next row; false when the statement is done.
    bool step();
    // Makes the statement ready to run again, with no values bound.
    void reset();

    [[nodiscard]] sqlite3_stmt* handle() const { return m_stmt; }
    [[nodiscard]] bool inUse() const { return m_inUse; }
    void setInUse(bool inUse) { m_inUse = inUse; }

private:
    void bind(int index, const SqlValue& value);
    [[noreturn]] void fail() const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_inUse = false;
};

} // namespace ostrel
