// Inserting and reading back order lines through the typed layer, against the same
// statements on the raw SQLite C API. Prints the ratio of the two at the end.

#include "host/db/sql/json_converters.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/indexes.h"
#include "host/db/tables/schema.h"
#include "host/db/tables/visit_tables.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "ratio_reporter.h"
#include "raw_sqlite.h"

#include <iostream>
#include <map>

namespace ostrel {
namespace {

using bench::bindText;
using bench::check;

// Both benchmarks compare the number of rows they read back with this count, so a lost insert
// stops the run instead of making it look fast.
constexpr int kLines = 10000;
// Noon in UTC: the seconds leave 43,200 when divided by 86,400. A fixed time keeps the prepared
// rows the same in each run.
const QDateTime kNoon = QDateTime::fromSecsSinceEpoch(1767268800);

// The values written for one line. The row's id, free reason and two times are not among them, so
// the inserts leave those columns to the table's defaults.
struct LineInput {
    QString orderId;
    std::int64_t itemId;
    LText name;
    std::int64_t unitPrice;
    std::int64_t qty;
    std::vector<SelectedModifier> modifiers;
    QString note;
    LineStatus status;
};

// Built by the lambda on the first call and kept until the program ends, so both benchmarks write
// identical lines.
const std::vector<LineInput>& inputs()
{
    static const std::vector<LineInput> lines = [] {
        std::vector<LineInput> out;
        for (int i = 0; i < kLines; ++i) {
            out.push_back({QStringLiteral("order-1"), i % 40,
                           LText({{QStringLiteral("en"), QStringLiteral("Dumplings %1").arg(i)}, {QStringLiteral("mn"), QStringLiteral("Бууз")}}),
                           1200 + i % 7, 1 + i % 3,
                           {{3, 12, LText::single(QStringLiteral("en"), QStringLiteral("Large")), 500}},
                           i % 5 == 0 ? QStringLiteral("no onion") : QString(), static_cast<LineStatus>(i % 7)});
        }
        return out;
    }();
    return lines;
}

// A database with one table, visit and order for the lines.
std::unique_ptr<Connection> prepared()
{
    // In memory, so no disk time blurs the difference between the two ways of access.
    auto db = std::make_unique<Connection>(QStringLiteral(":memory:"));
    db->execute("PRAGMA foreign_keys = ON");
    createTables(*db);
    createIndexes(*db);
    // Parents go in first. The visit and the order name table 1 and visit 1, which are the ids
    // that the first rows of empty tables receive.
    insertRow(*db, DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("T1")));
    insertRow(*db, VisitsCompanion().set<&Visit::tableId>(1).set<&Visit::openedAt>(kNoon));
    // The id has to be the one that inputs() gives to its lines, since both reads select by it.
    insertRow(*db, OrdersCompanion()
                       .set<&OrderRow::id>(QStringLiteral("order-1"))
                       .set<&OrderRow::visitId>(1)
                       .set<&OrderRow::tableId>(1)
                       .set<&OrderRow::createdAt>(kNoon));
    return db;
}

// Each iteration starts from a new database, made while the clock is stopped. The connection and
// the rows are destroyed at the end of the loop body with the clock running, in raw() as well.
void layer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = prepared();
        state.ResumeTiming();
        // Without a surrounding transaction SQLite would commit after each insert; raw() likewise
        // puts one BEGIN and COMMIT around its inserts.
        db->transaction([&] {
            for (const auto& in : inputs()) {
                insertRow(*db, OrderLinesCompanion()
                                   .set<&OrderLine::orderId>(in.orderId)
                                   .set<&OrderLine::itemId>(in.itemId)
                                   .set<&OrderLine::name>(in.name)
                                   .set<&OrderLine::unitPrice>(in.unitPrice)
                                   .set<&OrderLine::qty>(in.qty)
                                   .set<&OrderLine::modifiers>(in.modifiers)
                                   .set<&OrderLine::note>(in.note)
                                   .set<&OrderLine::status>(in.status));
            }
        });
        const auto rows = selectRows<OrderLine>(*db, "WHERE order_id = ?", {std::string("order-1")});
        if (rows.size() != kLines)
            state.SkipWithError("lines lost");
        benchmark::DoNotOptimize(rows.data());
    }
}

// The type is tested first because sqlite3_column_int64 turns NULL into 0, which would read as a
// real time in 1970. The column holds seconds, hence the factor: 5 becomes 5000 ms.
std::optional<QDateTime> optionalTime(sqlite3_stmt* stmt, int column)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return fromMs(sqlite3_column_int64(stmt, column) * 1000);
}

// Makes a QString of its own, which stays valid after the statement moves on.
QString columnText(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), sqlite3_column_bytes(stmt, column));
}

// Copies nothing: the view points into SQLite's memory and ends with the next step or finalize, so
// it must be decoded at once. The braces also fix the order, text before its byte count.
std::string_view columnUtf8(sqlite3_stmt* stmt, int column)
{
    return {reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// Does by hand what layer() leaves to the typed layer, with the same inputs, transaction and
// result type, so that the ratio shows the layer's own cost.
void raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto conn = prepared();
        sqlite3* db = conn->handle();
        state.ResumeTiming();
        sqlite3_stmt* insert = nullptr;
        // Prepared once per iteration and reused for all the inserts.
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO \"order_lines\" (\"order_id\", \"item_id\", \"name\", \"unit_price\", \"qty\", "
                                 "\"modifiers\", \"note\", \"status\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                 -1, &insert, nullptr),
              db);
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        for (const auto& in : inputs()) {
            bindText(insert, 1, utf8(in.orderId));
            sqlite3_bind_int64(insert, 2, in.itemId);
            // The project's own converters write the JSON here too, so its cost counts on the raw
            // side as well.
            bindText(insert, 3, LTextConverter::encode(in.name));
            sqlite3_bind_int64(insert, 4, in.unitPrice);
            sqlite3_bind_int64(insert, 5, in.qty);
            bindText(insert, 6, ModifiersConverter::encode(in.modifiers));
            bindText(insert, 7, utf8(in.note));
            bindText(insert, 8, utf8(lineStatusName(in.status)));
            // A finished insert returns SQLITE_DONE, not SQLITE_OK, so check has to accept both.
            check(sqlite3_step(insert), db);
            // SQLite refuses new bindings on a statement that has been stepped and not reset. Old
            // bindings survive a reset, but each pass overwrites all eight.
            sqlite3_reset(insert);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        sqlite3_finalize(insert);

        sqlite3_stmt* select = nullptr;
        // The column numbers 0 to 11 in the read loop follow this list; a change here has to be
        // made there too.
        check(sqlite3_prepare_v2(db,
                                 "SELECT \"id\", \"order_id\", \"item_id\", \"name\", \"unit_price\", \"qty\", \"modifiers\", "
                                 "\"note\", \"status\", \"free_reason\", \"ready_at\", \"served_at\" FROM \"order_lines\" "
                                 "WHERE order_id = ?",
                                 -1, &select, nullptr),
              db);
        // SQLITE_STATIC lets SQLite use the literal without a copy, since it lives as long as the
        // program.
        sqlite3_bind_text(select, 1, "order-1", -1, SQLITE_STATIC);
        std::vector<OrderLine> rows;
        // An error ends this loop just as the last row does; the row count below tells them apart.
        while (sqlite3_step(select) == SQLITE_ROW) {
            OrderLine row;
            row.id = sqlite3_column_int64(select, 0);
            row.orderId = columnText(select, 1);
            row.itemId = sqlite3_column_int64(select, 2);
            row.name = LTextConverter::decode(columnUtf8(select, 3));
            row.unitPrice = sqlite3_column_int64(select, 4);
            row.qty = sqlite3_column_int64(select, 5);
            row.modifiers = ModifiersConverter::decode(columnUtf8(select, 6));
            row.note = columnText(select, 7);
            // The dereference relies on the column holding a name that lineStatusName wrote above.
            row.status = *lineStatusFromName(QUtf8StringView(columnUtf8(select, 8)));
            // NULL leaves the reason unset, which differs from an empty text.
            if (sqlite3_column_type(select, 9) != SQLITE_NULL)
                row.freeReason = columnText(select, 9);
            row.readyAt = optionalTime(select, 10);
            row.servedAt = optionalTime(select, 11);
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(select);
        if (rows.size() != kLines)
            state.SkipWithError("lines lost");
        benchmark::DoNotOptimize(rows.data());
    }
}

// The names are also the keys by which main finds the two times.
BENCHMARK(layer)->Name("order_lines/typed_layer")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(raw)->Name("order_lines/raw_c_api")->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace ostrel

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ostrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double layer = reporter.times["order_lines/typed_layer"];
    const double raw = reporter.times["order_lines/raw_c_api"];
    // A filter on the command line can leave one benchmark out; the ratio needs both times. For
    // instance, 30 ms against 25 ms prints 1.2.
    if (layer > 0 && raw > 0)
        std::cout << "typed layer / raw C API: " << layer / raw << "\n";
    benchmark::Shutdown();
    return 0;
}
