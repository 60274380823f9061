// Orders of 3 lines submitted one after another through order intake on a 300-dish menu,
// against the raw SQLite C API inserting the same order and line rows in one transaction each,
// on the same file with the same journal settings. Prints orders per second and the ratio.

#include "host/db/sql/json_converters.h"
#include "host/db/tables/visit_tables.h"
#include "host/services/floor/floor_service.h"
#include "platform/local_zone.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "large_menu.h"
#include "ratio_reporter.h"
#include "raw_sqlite.h"

namespace ostrel::bench {
namespace {

constexpr int kLinesPerOrder = 3;
constexpr std::int64_t kOrderingTable = 1;
constexpr std::int64_t kRawTable = 2;

// Dishes a phone can order at any hour without running out: no serving window, no count.
std::vector<MenuItem> alwaysOrderable(const MenuSnapshot& menu)
{
    std::vector<MenuItem> dishes;
    for (const MenuItem& dish : menu.items) {
        const auto category = menu.category(dish.categoryId);
        if (!dish.stock && category && !category->scheduled())
            dishes.push_back(dish);
    }
    return dishes;
}

// The k-th order's lines: three neighbouring dishes, one or two of each.
std::vector<MenuItem> linesOf(const std::vector<MenuItem>& dishes, int k)
{
    std::vector<MenuItem> lines;
    for (int j = 0; j < kLinesPerOrder; ++j)
        lines.push_back(dishes[static_cast<std::size_t>(kLinesPerOrder * k + j) % dishes.size()]);
    return lines;
}

std::int64_t qtyOf(int k, int j)
{
    return 1 + (k + j) % 2;
}

// Google Benchmark runs each function several times: order ids must not repeat across runs.
int nextOrder = 0;

// The baseline's own connection to the same file, with the statements it runs.
struct RawSide {
    sqlite3* db = nullptr;
    sqlite3_stmt* order = nullptr;
    sqlite3_stmt* line = nullptr;
    std::int64_t visit = 0;

    explicit RawSide(const QString& path)
    {
        check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
        // The host's per-open settings; the journal mode is the file's own.
        check(sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA secure_delete = ON; PRAGMA synchronous = FULL", nullptr,
                           nullptr, nullptr),
              db);
        const std::string openVisit = "INSERT INTO visits (table_id, opened_at) VALUES (" + std::to_string(kRawTable)
                                      + ", " + std::to_string(QDateTime::currentSecsSinceEpoch()) + ")";
        check(sqlite3_exec(db, openVisit.c_str(), nullptr, nullptr, nullptr), db);
        visit = sqlite3_last_insert_rowid(db);
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO orders (id, visit_id, table_id, created_at, note, source, phone, guest_no, "
                                 "guest_name) VALUES (?, ?, ?, ?, '', 'table', '', 0, '')",
                                 -1, &order, nullptr),
              db);
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO order_lines (order_id, item_id, name, unit_price, qty, modifiers, note, "
                                 "status) VALUES (?, ?, ?, ?, ?, '[]', '', 'pending')",
                                 -1, &line, nullptr),
              db);
    }
    ~RawSide()
    {
        sqlite3_finalize(order);
        sqlite3_finalize(line);
        sqlite3_close(db);
    }
    RawSide(const RawSide&) = delete;
    RawSide& operator=(const RawSide&) = delete;
};

// Opened at the first run and closed in main before the file's folder goes.
std::unique_ptr<RawSide> rawSide;

void intake(benchmark::State& state)
{
    Restaurant& r = restaurant();
    FloorService floor{r.db, r.bus, r.settings, r.menu, r.activity};
    const auto dishes = alwaysOrderable(test::runTask(r.menu.snapshot()));
    for (auto _ : state) {
        const int k = nextOrder++;
        OrderRequest request{.id = QStringLiteral("intake-%1").arg(k)};
        int j = 0;
        for (const MenuItem& dish : linesOf(dishes, k))
            request.lines.push_back({.itemId = dish.id, .qty = qtyOf(k, j++)});
        const Order order = test::runTask(floor.submitOrder(kOrderingTable, request));
        if (order.lines.size() != kLinesPerOrder)
            state.SkipWithError("lines lost");
    }
    state.SetItemsProcessed(state.iterations());
}

void raw(benchmark::State& state)
{
    Restaurant& r = restaurant();
    const auto dishes = alwaysOrderable(test::runTask(r.menu.snapshot()));
    if (!rawSide)
        rawSide = std::make_unique<RawSide>(r.db.path());
    const RawSide& side = *rawSide;
    sqlite3* db = side.db;
    sqlite3_stmt* order = side.order;
    sqlite3_stmt* line = side.line;
    for (auto _ : state) {
        const int k = nextOrder++;
        const std::string id = "raw-" + std::to_string(k);
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        bindText(order, 1, id);
        sqlite3_bind_int64(order, 2, side.visit);
        sqlite3_bind_int64(order, 3, kRawTable);
        sqlite3_bind_int64(order, 4, QDateTime::currentSecsSinceEpoch());
        check(sqlite3_step(order), db);
        sqlite3_reset(order);
        int j = 0;
        for (const MenuItem& dish : linesOf(dishes, k)) {
            bindText(line, 1, id);
            sqlite3_bind_int64(line, 2, dish.id);
            bindText(line, 3, LTextConverter::encode(dish.name));
            sqlite3_bind_int64(line, 4, dish.price);
            sqlite3_bind_int64(line, 5, qtyOf(k, j++));
            check(sqlite3_step(line), db);
            sqlite3_reset(line);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    state.SetItemsProcessed(state.iterations());
}

// Real time: intake waits on the database thread, which the main thread's CPU time leaves out.
BENCHMARK(intake)->Name("orders/submit_order")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(raw)->Name("orders/raw_c_api")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
} // namespace ostrel::bench

int main(int argc, char** argv)
{
    // As the program does.
    ostrel::readLocalZoneOnce();
    QCoreApplication app(argc, argv);
    // Five turns each, taken in random order, and their medians: on a shared machine the rate of
    // either side can swing by half between runs. Flags given on the command line come later
    // and win.
    std::vector<char*> args{argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"};
    for (std::string& flag : defaults)
        args.push_back(flag.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    ostrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double intake = reporter.times["orders/submit_order"];
    const double raw = reporter.times["orders/raw_c_api"];
    if (intake > 0 && raw > 0) {
        // Times are per order in milliseconds.
        std::cout << "submitOrder: " << 1000 / intake << " orders/s, raw C API: " << 1000 / raw
                  << " orders/s, ratio " << intake / raw << "\n";
    }
    benchmark::Shutdown();
    ostrel::bench::rawSide.reset();
    ostrel::bench::shared.reset();
    return 0;
}
