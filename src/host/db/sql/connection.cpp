/*
 * Runs SQL on one SQLite handle, keeps prepared statements for reuse and tells a listener which
 * tables changed. A Lease borrows a statement for one run and resets it afterwards. begin() pushes
 * a set of table names onto m_pending, noteChanged() adds to the innermost set, and commit()
 * merges it outward until the outermost commit reports it. Meanwhile SQLite's update hook gathers
 * rowids in m_written, which the listener can read until report() clears them.
 */
#include "host/db/sql/connection.h"

#include "core/json.h"
#include "host/db/sql/sql_error.h"

#include <sqlite3.h>

namespace ostrel {

namespace {

// Services use a fixed set of statements; past this many the idle ones are dropped.
constexpr std::size_t kStatementCacheLimit = 256;

std::string savepointName(std::size_t level)
{
    return utf8(QStringLiteral("s%1").arg(level));
}

} // namespace

// The 257th distinct rowid of a table drops its list and moves the name to `unlisted`; later
// rowids of that table are then ignored.
void WrittenRows::note(std::string_view table, std::int64_t rowid)
{
    if (unlisted.contains(table))
        return;
    auto listed = rows.find(table);
    if (listed == rows.end())
        listed = rows.emplace(std::string(table), std::set<std::int64_t>{}).first;
    listed->second.insert(rowid);
    if (listed->second.size() > kListed) {
        unlisted.emplace(table);
        rows.erase(listed);
    }
}

Connection::Connection(const QString& path, OpenMode mode)
{
    const int create = mode == OpenMode::createIfMissing ? SQLITE_OPEN_CREATE : 0;
    const int rc = sqlite3_open_v2(utf8(path).c_str(), &m_db, SQLITE_OPEN_READWRITE | create | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. The message is copied before the
        // close because it belongs to that handle, and the destructor does not run after a
        // throwing constructor.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        throw SqlError(rc, message + ": " + utf8(path));
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Backup files may come from another computer: a crafted schema must not run code or
    // corrupt the file through writable-schema tricks.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    execute("PRAGMA trusted_schema = OFF");
    // The hook keeps `this`, so the object must stay at its address while the handle is open.
    sqlite3_update_hook(
        m_db,
        [](void* self, int, const char*, const char* table, sqlite3_int64 rowid) {
            static_cast<Connection*>(self)->m_written.note(table, rowid);
        },
        this);
}

Connection::~Connection()
{
    // Cached statements go first: sqlite3_close refuses with SQLITE_BUSY while prepared statements
    // remain.
    m_cache.clear();
    sqlite3_close(m_db);
}

Connection::Lease::Lease(Statement* cached, std::unique_ptr<Statement> own)
    : m_statement(own ? own.get() : cached), m_own(std::move(own))
{
    m_statement->setInUse(true);
}

Connection::Lease::~Lease()
{
    m_statement->reset();
    m_statement->setInUse(false);
}

Connection::Lease Connection::statement(std::string_view sql)
{
    if (auto it = m_cache.find(sql); it != m_cache.end()) {
        // A query that runs again from inside its own row callback gets a statement of its own.
        if (it->second->inUse())
            return Lease(nullptr, std::make_unique<Statement>(m_db, sql));
        return Lease(it->second.get(), nullptr);
    }
    // Statements in use are kept because a Lease points straight at them, so the cache can grow
    // past the limit.
    if (m_cache.size() >= kStatementCacheLimit)
        std::erase_if(m_cache, [](const auto& entry) { return !entry.second->inUse(); });
    auto made = std::make_unique<Statement>(m_db, sql);
    Statement* cached = made.get();
    m_cache.emplace(std::string(sql), std::move(made));
    return Lease(cached, nullptr);
}

WriteResult Connection::execute(std::string_view sql, const SqlArgs& args)
{
    Lease lease = statement(sql);
    lease->bindAll(args);
    while (lease->step()) {
    }
    // Both numbers belong to the connection, so after a statement such as BEGIN they still
    // describe an earlier write.
    return {sqlite3_changes64(m_db), sqlite3_last_insert_rowid(m_db)};
}

void Connection::begin()
{
    // With one level open the next is savepoint s1. The level is pushed only after the statement
    // succeeds, so a failed BEGIN leaves m_pending unchanged.
    execute(m_pending.empty() ? "BEGIN" : "SAVEPOINT " + savepointName(m_pending.size()));
    m_pending.emplace_back();
}

void Connection::commit()
{
    if (m_pending.empty())
        throw SqlError(SQLITE_MISUSE, "the transaction has already ended");
    if (m_pending.size() == 1) {
        execute("COMMIT");
        const TableNames changed = std::move(m_pending.back());
        m_pending.pop_back();
        report(changed);
        return;
    }
    execute("RELEASE SAVEPOINT " + savepointName(m_pending.size() - 1));
    TableNames inner = std::move(m_pending.back());
    m_pending.pop_back();
    // Inner changes wait for the outermost commit, and are dropped with the outer level if that
    // rolls back.
    m_pending.back().merge(inner);
}

void Connection::rollback() noexcept
{
    if (m_pending.empty())
        return;
    // SQLite may have ended the transaction itself (a full disk, an interrupted statement);
    // then there is nothing left to roll back.
    if (!sqlite3_get_autocommit(m_db)) {
        // ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE: three
        // levels give "ROLLBACK TO s2; RELEASE s2".
        const std::string sql = m_pending.size() == 1 ? std::string("ROLLBACK")
                                                      : "ROLLBACK TO " + savepointName(m_pending.size() - 1)
                                                            + "; RELEASE " + savepointName(m_pending.size() - 1);
        sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    m_pending.pop_back();
    // Autocommit being on means the whole transaction is gone, so the outer levels go too and a
    // later commit() on them throws.
    if (sqlite3_get_autocommit(m_db)) {
        m_pending.clear();
        m_written = {};
    }
}

void Connection::noteChanged(std::string_view table)
{
    if (m_pending.empty())
        report(TableNames{std::string(table)});
    else
        m_pending.back().emplace(table);
}

void Connection::setChangeListener(ChangeListener listener)
{
    m_listener = std::move(listener);
}

void Connection::leaveOut(const std::string& table, const std::string& key, const std::string& why)
{
    // The row is remembered even without a listener, so one set later does not hear of it.
    if (!m_leftOut.insert(table + ' ' + key).second || !m_unreadableListener)
        return;
    m_unreadableListener("A row of " + table + " that does not read is left out (" + key + "): " + why);
}

void Connection::setUnreadableListener(UnreadableListener listener)
{
    m_unreadableListener = std::move(listener);
}

void Connection::report(const TableNames& tables)
{
    if (m_listener && !tables.empty())
        m_listener(tables);
    // Cleared after the listener has run, since it reads these rows through writtenRows().
    m_written = {};
}

} // namespace ostrel
