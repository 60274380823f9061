/*
 * Holds the index definitions as fixed SQL text and runs those whose table is present.
 * createIndexes first collects the table names from sqlite_master, then cuts the table name out of
 * each statement and looks it up among them. IF NOT EXISTS in each statement lets the run be
 * repeated on a database that already has the indexes.
 */
#include "host/db/tables/indexes.h"

#include "core/json.h"

#include <QRegularExpression>
#include <QString>

#include <set>
#include <string>

namespace ostrel {

const std::vector<std::string_view>& indexStatements()
{
    // visits_one_open is the rule of at most one open visit per table.
    static const std::vector<std::string_view> statements{
        "CREATE UNIQUE INDEX IF NOT EXISTS visits_one_open ON visits (table_id) WHERE closed_at IS NULL",
        "CREATE INDEX IF NOT EXISTS visits_closed_at ON visits (closed_at)",
        "CREATE INDEX IF NOT EXISTS visits_table_closed ON visits (table_id, closed_at)",
        "CREATE INDEX IF NOT EXISTS orders_visit_id ON orders (visit_id)",
        "CREATE INDEX IF NOT EXISTS orders_created_at ON orders (created_at)",
        "CREATE INDEX IF NOT EXISTS order_lines_order_id ON order_lines (order_id)",
        "CREATE INDEX IF NOT EXISTS payments_visit_id ON payments (visit_id)",
        "CREATE INDEX IF NOT EXISTS payments_created_at ON payments (created_at)",
        "CREATE INDEX IF NOT EXISTS service_requests_handled_at ON service_requests (handled_at)",
        "CREATE INDEX IF NOT EXISTS audit_log_created_at ON audit_log (created_at)",
        "CREATE INDEX IF NOT EXISTS chat_messages_created_at ON chat_messages (created_at)",
    };
    return statements;
}

void createIndexes(Connection& db)
{
    std::set<std::string, std::less<>> existing;
    db.query("SELECT name FROM sqlite_master WHERE type = 'table'", {},
             [&](const ResultRow& row) { existing.emplace(row.utf8(0)); });
    // Captures the word between ON and the column list: "visits_closed_at ON visits (closed_at)"
    // gives visits. A new statement needs the same spacing and an unquoted table name, because
    // without a match the captured text is empty, is not found in the set, and the statement is
    // skipped silently.
    static const QRegularExpression tableOf(QStringLiteral(" ON (\\w+) "));
    for (const auto statement : indexStatements()) {
        const auto match = tableOf.match(QString::fromUtf8(statement.data(), static_cast<qsizetype>(statement.size())));
        if (existing.contains(utf8(match.captured(1))))
            db.execute(statement);
    }
}

} // namespace ostrel
