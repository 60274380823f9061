/*
 * Generates the data from the top down: tables, categories and dishes first, then day by day the
 * visits, each with two orders, a payment and a waiter request. One random generator is passed by
 * reference through all the writers, so each draw depends on those before it, and adding or moving
 * a draw changes the data after it. Rows refer to one another by id, so parents are inserted
 * before children. Callers need only yearOfOrdersFile, which writes the file once and then hands
 * out its path.
 */
#pragma once

// A year of a busy restaurant written into a database file of this host's schema: about 300
// orders a day, their lines, payments and requests. Shared by the benchmarks that need large data.

#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/indexes.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/payments_table.h"
#include "host/db/tables/schema.h"
#include "host/db/tables/visit_tables.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <iostream>
#include <random>

namespace ostrel::bench {

inline constexpr int kYear = 2025;
inline constexpr int kTables = 30;
inline constexpr int kCategories = 6;
inline constexpr int kDishes = 60;
// Two orders each: 300 orders a day.
inline constexpr int kVisitsPerDay = 150;
inline constexpr int kMaxLinesPerOrder = 5;
inline constexpr int kMaxQty = 3;
inline constexpr int kMaxGuests = 6;
inline constexpr int kPercentOfVisitsDiscounted = 10;
inline constexpr int kPercentOfVisitsRated = 20;
inline constexpr int kPercentOfLinesRefused = 3;
inline constexpr int kPercentOfLinesFree = 2;
// Visits are seated from 11:00 for 14 hours, so late ones order after midnight.
inline constexpr int kFirstSeatingMinute = 11 * 60;
// The last seating is 11:00 plus 840 minutes, 01:00 the next day.
inline constexpr int kSeatingMinutes = 14 * 60;
inline constexpr int kSecondOrderAfterMinutes = 40;
inline constexpr int kVisitMinutes = 100;
inline const QString kLanguage = QStringLiteral("en");

inline LText en(const QString& text)
{
    return LText::single(kLanguage, text);
}

// Gives 0 to 99, so comparing with "< n" holds for n values in a hundred: "< 10" accepts 0 to 9.
inline int percent(std::mt19937& random)
{
    return std::uniform_int_distribution<int>(0, 99)(random);
}

// Both ends are included.
inline int between(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Visits and order lines later name tables and dishes by the numbers 1 to kTables and 1 to
// kDishes, so these rows must get their ids in insertion order from an empty file.
inline void writeMenuAndFloor(Connection& db)
{
    for (int t = 1; t <= kTables; ++t)
        insertRow(db, DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("T%1").arg(t)));
    for (int c = 1; c <= kCategories; ++c)
        insertRow(db, CategoriesCompanion().set<&CategoryRow::name>(en(QStringLiteral("Category %1").arg(c))));
    for (int d = 1; d <= kDishes; ++d) {
        // Dishes go round the categories, ten in each: dish 1 is in category 2, dish 6 in category
        // 1. Prices run from 500 (dish 20) to 2400 (dish 19); writeOrder repeats the price
        // formula, so the two must change together.
        insertRow(db, ItemsCompanion()
                          .set<&MenuItem::categoryId>(1 + d % kCategories)
                          .set<&MenuItem::name>(en(QStringLiteral("Dish %1").arg(d)))
                          .set<&MenuItem::price>(500 + 100 * (d % 20)));
    }
}

inline void writeOrder(Connection& db, std::mt19937& random, const QString& id, std::int64_t visitId, std::int64_t tableId,
                const QDateTime& at)
{
    // The order goes in before its lines, which refer to it while foreign keys are on.
    insertRow(db, OrdersCompanion()
                      .set<&OrderRow::id>(id)
                      .set<&OrderRow::visitId>(visitId)
                      .set<&OrderRow::tableId>(tableId)
                      .set<&OrderRow::createdAt>(at));
    const int lines = between(random, 1, kMaxLinesPerOrder);
    for (int l = 0; l < lines; ++l) {
        const int dish = between(random, 1, kDishes);
        // One roll decides both fates, so a line is never refused and free at once: 0 to 2 is
        // refused, 3 and 4 are free, the rest are plain sales.
        const int roll = percent(random);
        const bool refused = roll < kPercentOfLinesRefused;
        auto values = OrderLinesCompanion()
                          .set<&OrderLine::orderId>(id)
                          .set<&OrderLine::itemId>(dish)
                          .set<&OrderLine::name>(en(QStringLiteral("Dish %1").arg(dish)))
                          .set<&OrderLine::unitPrice>(500 + 100 * (dish % 20))
                          .set<&OrderLine::qty>(between(random, 1, kMaxQty))
                          .set<&OrderLine::status>(refused ? LineStatus::cancelled : LineStatus::served);
        // Refused lines get no times. Others are served 10 to 40 minutes after the order and ready
        // 5 minutes before that.
        if (!refused) {
            const QDateTime served = at.addSecs(60 * between(random, 10, 40));
            values.set<&OrderLine::readyAt>(served.addSecs(-300)).set<&OrderLine::servedAt>(served);
        }
        if (roll >= kPercentOfLinesRefused && roll < kPercentOfLinesRefused + kPercentOfLinesFree)
            values.set<&OrderLine::freeReason>(QStringLiteral("treat"));
        insertRow(db, values);
    }
}

// orderNo is carried from day to day by the caller, which keeps the order ids unique over the
// year.
inline void writeDay(Connection& db, std::mt19937& random, QDate date, std::int64_t& orderNo)
{
    static const QString methods[] = {QStringLiteral("cash"), QStringLiteral("card"), QStringLiteral("qr")};
    for (int v = 0; v < kVisitsPerDay; ++v) {
        // 150 visits over 30 tables give each table five a day.
        const std::int64_t tableId = 1 + v % kTables;
        const QDateTime seated = date.startOfDay().addSecs(60 * (kFirstSeatingMinute + between(random, 0, kSeatingMinutes)));
        // The second order comes at minute 40 and its lines are served by minute 80 at the latest,
        // so everything is on the table before the payment at minute 95 and the closing at minute
        // 100. Late visits of 31 December run into the next year.
        const QDateTime closed = seated.addSecs(60 * kVisitMinutes);
        auto visit = VisitsCompanion()
                         .set<&Visit::tableId>(tableId)
                         .set<&Visit::openedAt>(seated)
                         .set<&Visit::closedAt>(closed)
                         .set<&Visit::guests>(between(random, 1, kMaxGuests))
                         .set<&Visit::tip>(100 * between(random, 0, 5));
        if (percent(random) < kPercentOfVisitsDiscounted)
            visit.set<&Visit::discountPercent>(10);
        if (percent(random) < kPercentOfVisitsRated)
            visit.set<&Visit::rating>(between(random, 1, 5));
        const std::int64_t visitId = insertRow(db, visit);
        writeOrder(db, random, QStringLiteral("order-%1").arg(++orderNo), visitId, tableId, seated.addSecs(300));
        writeOrder(db, random, QStringLiteral("order-%1").arg(++orderNo), visitId, tableId,
                   seated.addSecs(60 * kSecondOrderAfterMinutes));
        insertRow(db, PaymentsCompanion()
                          .set<&Payment::visitId>(visitId)
                          .set<&Payment::method>(methods[v % 3])
                          .set<&Payment::amount>(100 * between(random, 10, 200))
                          .set<&Payment::createdAt>(closed.addSecs(-300)));
        insertRow(db, ServiceRequestsCompanion()
                          .set<&ServiceRequestRow::tableId>(tableId)
                          .set<&ServiceRequestRow::visitId>(visitId)
                          .set<&ServiceRequestRow::type>(QStringLiteral("waiter"))
                          .set<&ServiceRequestRow::createdAt>(seated.addSecs(900))
                          .set<&ServiceRequestRow::handledAt>(seated.addSecs(900 + 60 * between(random, 1, 10))));
    }
}

// Writes the year into a new file at `path` with every table and index; gives the number of orders.
inline std::int64_t writeYearOfOrders(const QString& path)
{
    Connection writer(path);
    writer.execute("PRAGMA foreign_keys = ON");
    createTables(writer);
    createIndexes(writer);
    // The fixed seed repeats the same sequence in every run, so timings of different runs compare
    // like with like.
    std::mt19937 random(7);
    std::int64_t orderNo = 0;
    // One transaction for the whole year: committing each insert by itself would make SQLite sync
    // the file hundreds of thousands of times.
    writer.transaction([&] {
        writeMenuAndFloor(writer);
        for (QDate date(kYear, 1, 1); date.year() == kYear; date = date.addDays(1))
            writeDay(writer, random, date, orderNo);
    });
    // The last number given out is also the count: 365 days of 300 orders make 109500.
    return orderNo;
}

// The year's file in a temporary folder, written at the first call and kept for the program's
// life.
inline const QString& yearOfOrdersFile()
{
    // Declared before path, whose initializer needs the folder. The folder is removed with its
    // contents when the program ends.
    static const QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("menu_host.sqlite"));
        // The writing connection is closed when this returns, before the size is read and before a
        // benchmark opens the file.
        const std::int64_t orders = writeYearOfOrders(file);
        std::cout << orders << " orders, " << QFileInfo(file).size() / (1024 * 1024) << " MiB\n";
        return file;
    }();
    return path;
}

} // namespace ostrel::bench
