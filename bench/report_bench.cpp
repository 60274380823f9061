// Reports over a year of a busy restaurant: about 300 orders a day in a database file that the
// benchmark writes first. Times the reads the report service runs on the database worker, and
// as the floor one raw SQL aggregate of the year's counted lines on the C API.

#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/indexes.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/payments_table.h"
#include "host/db/tables/schema.h"
#include "host/db/tables/visit_tables.h"
#include "host/services/day_report.h"
#include "host/services/period_report.h"
#include "host/services/report_queries.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <iostream>
#include <memory>
#include <random>

#include "ratio_reporter.h"
#include "raw_sqlite.h"

namespace ostrel {
namespace {

constexpr int kYear = 2025;
constexpr int kTables = 30;
constexpr int kCategories = 6;
constexpr int kDishes = 60;
// Two orders each: 300 orders a day.
constexpr int kVisitsPerDay = 150;
constexpr int kMaxLinesPerOrder = 5;
constexpr int kMaxQty = 3;
constexpr int kMaxGuests = 6;
constexpr int kPercentOfVisitsDiscounted = 10;
constexpr int kPercentOfVisitsRated = 20;
constexpr int kPercentOfLinesRefused = 3;
constexpr int kPercentOfLinesFree = 2;
// Visits are seated from 11:00 for 14 hours, so late ones order after midnight.
constexpr int kFirstSeatingMinute = 11 * 60;
constexpr int kSeatingMinutes = 14 * 60;
constexpr int kSecondOrderAfterMinutes = 40;
constexpr int kVisitMinutes = 100;
const QString kLanguage = QStringLiteral("en");

LText en(const QString& text)
{
    return LText::single(kLanguage, text);
}

int percent(std::mt19937& random)
{
    return std::uniform_int_distribution<int>(0, 99)(random);
}

int between(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

void writeMenuAndFloor(Connection& db)
{
    for (int t = 1; t <= kTables; ++t)
        insertRow(db, DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("T%1").arg(t)));
    for (int c = 1; c <= kCategories; ++c)
        insertRow(db, CategoriesCompanion().set<&CategoryRow::name>(en(QStringLiteral("Category %1").arg(c))));
    for (int d = 1; d <= kDishes; ++d) {
        insertRow(db, ItemsCompanion()
                          .set<&ItemRow::categoryId>(1 + d % kCategories)
                          .set<&ItemRow::name>(en(QStringLiteral("Dish %1").arg(d)))
                          .set<&ItemRow::price>(500 + 100 * (d % 20)));
    }
}

void writeOrder(Connection& db, std::mt19937& random, const QString& id, std::int64_t visitId, std::int64_t tableId,
                const QDateTime& at)
{
    insertRow(db, OrdersCompanion()
                      .set<&OrderRow::id>(id)
                      .set<&OrderRow::visitId>(visitId)
                      .set<&OrderRow::tableId>(tableId)
                      .set<&OrderRow::createdAt>(at));
    const int lines = between(random, 1, kMaxLinesPerOrder);
    for (int l = 0; l < lines; ++l) {
        const int dish = between(random, 1, kDishes);
        const int roll = percent(random);
        const bool refused = roll < kPercentOfLinesRefused;
        auto values = OrderLinesCompanion()
                          .set<&OrderLineRow::orderId>(id)
                          .set<&OrderLineRow::itemId>(dish)
                          .set<&OrderLineRow::name>(en(QStringLiteral("Dish %1").arg(dish)))
                          .set<&OrderLineRow::unitPrice>(500 + 100 * (dish % 20))
                          .set<&OrderLineRow::qty>(between(random, 1, kMaxQty))
                          .set<&OrderLineRow::status>(refused ? LineStatus::cancelled : LineStatus::served);
        if (!refused) {
            const QDateTime served = at.addSecs(60 * between(random, 10, 40));
            values.set<&OrderLineRow::readyAt>(served.addSecs(-300)).set<&OrderLineRow::servedAt>(served);
        }
        if (roll >= kPercentOfLinesRefused && roll < kPercentOfLinesRefused + kPercentOfLinesFree)
            values.set<&OrderLineRow::freeReason>(QStringLiteral("treat"));
        insertRow(db, values);
    }
}

void writeDay(Connection& db, std::mt19937& random, QDate date, std::int64_t& orderNo)
{
    static const QString methods[] = {QStringLiteral("cash"), QStringLiteral("card"), QStringLiteral("qr")};
    for (int v = 0; v < kVisitsPerDay; ++v) {
        const std::int64_t tableId = 1 + v % kTables;
        const QDateTime seated = date.startOfDay().addSecs(60 * (kFirstSeatingMinute + between(random, 0, kSeatingMinutes)));
        const QDateTime closed = seated.addSecs(60 * kVisitMinutes);
        auto visit = VisitsCompanion()
                         .set<&VisitRow::tableId>(tableId)
                         .set<&VisitRow::openedAt>(seated)
                         .set<&VisitRow::closedAt>(closed)
                         .set<&VisitRow::guests>(between(random, 1, kMaxGuests))
                         .set<&VisitRow::tip>(100 * between(random, 0, 5));
        if (percent(random) < kPercentOfVisitsDiscounted)
            visit.set<&VisitRow::discountPercent>(10);
        if (percent(random) < kPercentOfVisitsRated)
            visit.set<&VisitRow::rating>(between(random, 1, 5));
        const std::int64_t visitId = insertRow(db, visit);
        writeOrder(db, random, QStringLiteral("order-%1").arg(++orderNo), visitId, tableId, seated.addSecs(300));
        writeOrder(db, random, QStringLiteral("order-%1").arg(++orderNo), visitId, tableId,
                   seated.addSecs(60 * kSecondOrderAfterMinutes));
        insertRow(db, PaymentsCompanion()
                          .set<&PaymentRow::visitId>(visitId)
                          .set<&PaymentRow::method>(methods[v % 3])
                          .set<&PaymentRow::amount>(100 * between(random, 10, 200))
                          .set<&PaymentRow::createdAt>(closed.addSecs(-300)));
        insertRow(db, ServiceRequestsCompanion()
                          .set<&ServiceRequestRow::tableId>(tableId)
                          .set<&ServiceRequestRow::visitId>(visitId)
                          .set<&ServiceRequestRow::type>(QStringLiteral("waiter"))
                          .set<&ServiceRequestRow::createdAt>(seated.addSecs(900))
                          .set<&ServiceRequestRow::handledAt>(seated.addSecs(900 + 60 * between(random, 1, 10))));
    }
}

// The year's database, written once for all the benchmarks.
struct YearFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("menu_host.sqlite"));
    std::unique_ptr<Connection> db;

    YearFile()
    {
        {
            Connection writer(path);
            writer.execute("PRAGMA foreign_keys = ON");
            createTables(writer);
            createIndexes(writer);
            std::mt19937 random(7);
            std::int64_t orderNo = 0;
            writer.transaction([&] {
                writeMenuAndFloor(writer);
                for (QDate date(kYear, 1, 1); date.year() == kYear; date = date.addDays(1))
                    writeDay(writer, random, date, orderNo);
            });
            std::cout << orderNo << " orders, " << QFileInfo(path).size() / (1024 * 1024) << " MiB\n";
        }
        // Opened afresh, as the host opens the file, with an empty page cache.
        db = std::make_unique<Connection>(path);
        db->execute("PRAGMA foreign_keys = ON");
    }
};

YearFile& year()
{
    static YearFile file;
    return file;
}

QDateTime midnight(int month, int day)
{
    return QDate(kYear, month, day).startOfDay();
}

void periodMonth(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::readPeriodReport(*year().db, midnight(6, 1), midnight(7, 1), kLanguage));
}

void periodYear(benchmark::State& state)
{
    const QDateTime end = QDate(kYear + 1, 1, 1).startOfDay();
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::readPeriodReport(*year().db, midnight(1, 1), end, kLanguage));
}

void dayReport(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::readDailyReport(*year().db, QDate(kYear, 6, 14), kLanguage));
}

void salesCalendar(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::readSalesByDay(*year().db, midnight(6, 1), midnight(7, 1)));
}

// The sales of the year's counted lines in one statement on a connection of its own.
void rawYear(benchmark::State& state)
{
    sqlite3* db = nullptr;
    bench::check(sqlite3_open_v2(year().path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* sum = nullptr;
    bench::check(sqlite3_prepare_v2(db,
                                    "SELECT SUM(l.unit_price * l.qty) FROM orders o JOIN order_lines l ON l.order_id = "
                                    "o.id WHERE o.created_at >= ? AND o.created_at < ? AND l.status NOT IN "
                                    "('rejected', 'cancelled') AND l.free_reason IS NULL",
                                    -1, &sum, nullptr),
                 db);
    const reports::Window window = reports::windowOf(midnight(1, 1), QDate(kYear + 1, 1, 1).startOfDay());
    for (auto _ : state) {
        sqlite3_bind_int64(sum, 1, window.start);
        sqlite3_bind_int64(sum, 2, window.end);
        bench::check(sqlite3_step(sum), db);
        benchmark::DoNotOptimize(sqlite3_column_int64(sum, 0));
        sqlite3_reset(sum);
    }
    sqlite3_finalize(sum);
    sqlite3_close(db);
}

BENCHMARK(dayReport)->Name("report/day")->Unit(benchmark::kMillisecond);
BENCHMARK(salesCalendar)->Name("report/sales_by_day_month")->Unit(benchmark::kMillisecond);
BENCHMARK(periodMonth)->Name("report/period_month")->Unit(benchmark::kMillisecond);
BENCHMARK(periodYear)->Name("report/period_year")->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(rawYear)->Name("report/raw_sum_year")->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
} // namespace ostrel

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ostrel::year();
    ostrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double report = reporter.times["report/period_year"];
    const double raw = reporter.times["report/raw_sum_year"];
    if (report > 0 && raw > 0)
        std::cout << "period report over the year: " << report << " ms, raw aggregate: " << raw << " ms, ratio "
                  << report / raw << "\n";
    benchmark::Shutdown();
    return 0;
}
