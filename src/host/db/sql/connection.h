#pragma once

#include "host/db/sql/result_row.h"
#include "host/db/sql/sql_value.h"
#include "host/db/sql/statement.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace ostrel {

using TableNames = std::set<std::string, std::less<>>;

// The rowids of the rows a write inserted, updated or deleted, by table. A table with more
// changed rows than are worth listing is only named in `unlisted`.
struct WrittenRows {
    static constexpr std::size_t kListed = 256;

    std::map<std::string, std::set<std::int64_t>, std::less<>> rows;
    TableNames unlisted;

    void note(std::string_view table, std::int64_t rowid);
    [[nodiscard]] bool empty() const { return rows.empty() && unlisted.empty(); }
};

// What a write statement did.
struct WriteResult {
    std::int64_t changes = 0;
    std::int64_t lastInsertRowid = 0;
};

// The one connection to a SQLite file. It is used by one thread at a time (the database
// worker); statements are prepared once and kept. Writes name the tables they changed, and
// the change listener hears of them once per statement outside a transaction and once per
// transaction when it commits.
class Connection {
public:
    using ChangeListener = std::function<void(const TableNames&)>;
    using UnreadableListener = std::function<void(const std::string& problem)>;

    enum class OpenMode { createIfMissing, existingOnly };

    // Opens the file, creating it when missing unless told otherwise; ":memory:" gives a
    // private in-memory database.
    explicit Connection(const QString& path, OpenMode mode = OpenMode::createIfMissing);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one statement; SQL text is the program's own, every value is bound. A text with
    // another statement after the first is refused with SqlError before anything runs.
    WriteResult execute(std::string_view sql, const SqlArgs& args = {});

    // Runs a query and calls `onRow(const ResultRow&)` for each row.
    template <typename OnRow>
    void query(std::string_view sql, const SqlArgs& args, OnRow&& onRow)
    {
        Lease lease = statement(sql);
        lease->bindAll(args);
        const ResultRow row(lease->handle());
        while (lease->step())
            onRow(row);
    }

    // Runs `body` in a transaction: committed when it returns, rolled back when it throws.
    // A transaction inside another is a savepoint of the outer one.
    template <typename Body>
    auto transaction(Body&& body) -> decltype(body())
    {
        begin();
        try {
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                commit();
            } else {
                auto result = body();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

    // Records that the last write changed `table`; reported at once outside a transaction.
    void noteChanged(std::string_view table);
    // Called on the thread that runs the connection, after the commit; it must not throw.
    void setChangeListener(ChangeListener listener);
    // While the change listener runs: the rows the reported write touched.
    [[nodiscard]] const WrittenRows& writtenRows() const { return m_written; }

    // A row that its table's reader cannot read, left out of what was read: the listener hears
    // of each row once, by its table and key, on the thread that runs the connection.
    void leaveOut(const std::string& table, const std::string& key, const std::string& why);
    void setUnreadableListener(UnreadableListener listener);

    [[nodiscard]] sqlite3* handle() const { return m_db; }

private:
    // A statement taken from the cache for one run; reset when the lease ends.
    class Lease {
    public:
        Lease(Statement* cached, std::unique_ptr<Statement> own);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Statement* operator->() const { return m_statement; }

    private:
        Statement* m_statement;
        std::unique_ptr<Statement> m_own;
    };

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    Lease statement(std::string_view sql);
    void begin();
    void commit();
    void rollback() noexcept;
    void report(const TableNames& tables);

    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>, TextHash, std::equal_to<>> m_cache;
    // One set of changed tables per open transaction level, outermost first.
    std::vector<TableNames> m_pending;
    ChangeListener m_listener;
    // Since the last report; dropped with a rolled back transaction.
    WrittenRows m_written;
    // "table key" of each row left out so far.
    std::set<std::string, std::less<>> m_leftOut;
    UnreadableListener m_unreadableListener;
};

} // namespace ostrel
