/*
 * Fills a database with hand-written rows and runs the report service over them, so that tests can
 * compare its figures with sums done by hand. The insert helpers of ReportTest wait until their
 * row is written; tables, categories, dishes and visits give back an id that later rows need, so
 * rows go in from parent to child. WorkedDaysTest uses these helpers to build one fixed set of
 * visits, orders, payments and requests before each test. The describe overloads turn results into
 * text. Times are local, so the process has to run in the Berlin zone.
 */
#pragma once

#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/payments_table.h"
#include "host/db/tables/visit_tables.h"
#include "host/services/host_event_bus.h"
#include "host/services/reports/report_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/services/staff/settings_fixture.h"
#include "support/run_task.h"

namespace ostrel::test {

// Wall-clock time in the tests' zone, Europe/Berlin.
inline QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // No zone is passed, so Qt takes the one of the process; ReportTest::SetUp checks its offset
    // before a test relies on it.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

inline LText en(const char* text)
{
    // Such a text has no Mongolian entry, so a report that asks for Mongolian has to fall back to
    // English.
    return LText::single(QStringLiteral("en"), QString::fromUtf8(text));
}

inline std::string iso(const QDateTime& t)
{
    // Seconds are left out, so two times within the same minute give the same text.
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
}

// Report lists as one line of text each, so that a failure shows the whole list.
inline std::string describe(const std::vector<ItemSales>& rows)
{
    std::ostringstream out;
    // Every row ends in "; ", so a tea sold 3 times for 600 reads "Tea 3 600; " and an empty list
    // gives an empty string.
    for (const ItemSales& row : rows)
        out << row.name.toStdString() << " " << row.count << " " << row.amount << "; ";
    return out.str();
}
inline std::string describe(const MethodTotals& totals)
{
    std::ostringstream out;
    for (const auto& [method, amount] : totals)
        out << method.toStdString() << " " << amount << "; ";
    return out.str();
}
inline std::string describe(const std::vector<GuestRating>& ratings)
{
    std::ostringstream out;
    // The quotes keep an empty feedback visible as '' between the stars and the table label.
    for (const GuestRating& r : ratings)
        out << r.stars << " '" << r.feedback.toStdString() << "' " << r.tableLabel.toStdString() << " " << iso(r.time) << "; ";
    return out.str();
}
inline std::string describe(const std::vector<SlowDish>& slowest)
{
    std::ostringstream out;
    for (const SlowDish& dish : slowest)
        out << dish.minutes << " " << dish.name.toStdString() << "; ";
    return out.str();
}
// Serves sales keyed by date as well as by a plain value such as a number. The map keeps its keys
// sorted, so the text has a fixed order that tests can compare.
template <typename Key>
std::string describe(const std::map<Key, std::int64_t>& sales)
{
    std::ostringstream out;
    for (const auto& [key, amount] : sales) {
        // This has to be decided at compile time: a standard stream cannot print a QDate, and the
        // branch not taken is never instantiated for the key type.
        if constexpr (std::is_same_v<Key, QDate>)
            out << key.toString(Qt::ISODate).toStdString();
        else
            out << key;
        out << " " << amount << "; ";
    }
    return out.str();
}

// What a visit may have besides its table and opening time. Without a closing time the visit is
// still open. Tests name the fields they set, and C++ wants those names in the order of
// declaration, so moving a field breaks such calls.
struct VisitSpec {
    std::optional<QDateTime> closed;
    std::optional<std::int64_t> guests;
    std::int64_t tip = 0;
    std::int64_t discountPercent = 0;
    std::int64_t discountAmount = 0;
    std::optional<std::int64_t> rating;
    QString feedback;
};

// State of an order line. WorkedDaysTest fills it by position, as in {served, {}, ready, served
// time}, where {} means no free reason. Swapping the two times here would still compile but
// exchange their meaning.
struct LineSpec {
    LineStatus status = LineStatus::pending;
    std::optional<QString> freeReason;
    std::optional<QDateTime> readyAt;
    std::optional<QDateTime> servedAt;
};

// A report service over a database file whose rows the test writes directly.
class ReportTest : public test::SettingsFixture {
protected:
    // January is used because Berlin is then one hour ahead of UTC, 3600 seconds; in summer it
    // would be 7200. A fatal failure in SetUp keeps GoogleTest from running the test body, so a
    // wrong zone gives this message instead of many wrong figures.
    void SetUp() override { ASSERT_EQ(local(2026, 1, 15, 12).offsetFromUtc(), 3600) << "run with TZ=Europe/Berlin"; }

    template <typename Fn>
    auto onWorker(Fn fn)
    {
        // Waits for the task to finish and hands on what fn returned. A helper can therefore
        // return the new id at once, and its row is there before the next one is written.
        return runTask(db.run(std::move(fn)));
    }

    std::int64_t table(const char* label)
    {
        const auto values = DiningTablesCompanion().set<&DiningTableRow::label>(QString::fromUtf8(label));
        return onWorker([values](Connection& c) { return insertRow(c, values); });
    }
    // Takes the table away as data from before tables were archived could have.
    void dropTable(std::int64_t id)
    {
        onWorker([id](Connection& c) {
            // With the checks on, SQLite could refuse to delete a table that visits, orders or
            // requests still name. The setting belongs to one connection and is ignored inside a
            // transaction, so the three statements share this connection and must stay outside a
            // transaction.
            c.execute("PRAGMA foreign_keys = OFF");
            c.execute("DELETE FROM dining_tables WHERE id = ?", {id});
            c.execute("PRAGMA foreign_keys = ON");
        });
    }
    std::int64_t category(LText name)
    {
        const auto values = CategoriesCompanion().set<&CategoryRow::name>(name);
        return onWorker([values](Connection& c) { return insertRow(c, values); });
    }
    std::int64_t dish(std::int64_t categoryId, LText name, std::int64_t price, bool visible = true)
    {
        const auto values = ItemsCompanion()
                                .set<&MenuItem::categoryId>(categoryId)
                                .set<&MenuItem::name>(name)
                                .set<&MenuItem::price>(price)
                                .set<&MenuItem::visible>(visible);
        return onWorker([values](Connection& c) { return insertRow(c, values); });
    }
    std::int64_t visit(std::int64_t tableId, const QDateTime& opened, const VisitSpec& spec = {})
    {
        // Every field of the spec is handed over, including optionals without a value, so an open
        // visit gets its missing closing time explicitly.
        const auto values = VisitsCompanion()
                                .set<&Visit::tableId>(tableId)
                                .set<&Visit::openedAt>(opened)
                                .set<&Visit::closedAt>(spec.closed)
                                .set<&Visit::guests>(spec.guests)
                                .set<&Visit::tip>(spec.tip)
                                .set<&Visit::discountPercent>(spec.discountPercent)
                                .set<&Visit::discountAmount>(spec.discountAmount)
                                .set<&Visit::rating>(spec.rating)
                                .set<&Visit::feedback>(spec.feedback);
        return onWorker([values](Connection& c) { return insertRow(c, values); });
    }
    // The caller chooses the order's id as text, so nothing is returned and lines refer to the
    // order by the same text. The table is passed apart from the visit and has to agree with it.
    void order(const char* id, std::int64_t visitId, std::int64_t tableId, const QDateTime& at)
    {
        const auto values = OrdersCompanion()
                                .set<&OrderRow::id>(QString::fromUtf8(id))
                                .set<&OrderRow::visitId>(visitId)
                                .set<&OrderRow::tableId>(tableId)
                                .set<&OrderRow::createdAt>(at);
        onWorker([values](Connection& c) { insertRow(c, values); });
    }
    void line(const char* orderId, std::int64_t itemId, LText name, std::int64_t unitPrice, std::int64_t qty,
              const LineSpec& spec = {})
    {
        // Name and price are stored on the line itself and may differ from the dish's present row.
        // That is how a test writes a line for a dish that was renamed or deleted later.
        const auto values = OrderLinesCompanion()
                                .set<&OrderLine::orderId>(QString::fromUtf8(orderId))
                                .set<&OrderLine::itemId>(itemId)
                                .set<&OrderLine::name>(name)
                                .set<&OrderLine::unitPrice>(unitPrice)
                                .set<&OrderLine::qty>(qty)
                                .set<&OrderLine::status>(spec.status)
                                .set<&OrderLine::freeReason>(spec.freeReason)
                                .set<&OrderLine::readyAt>(spec.readyAt)
                                .set<&OrderLine::servedAt>(spec.servedAt);
        onWorker([values](Connection& c) { insertRow(c, values); });
    }
    void payment(std::int64_t visitId, const char* method, std::int64_t amount, const QDateTime& at, bool voided = false)
    {
        auto values = PaymentsCompanion()
                          .set<&Payment::visitId>(visitId)
                          .set<&Payment::method>(QString::fromUtf8(method))
                          .set<&Payment::amount>(amount)
                          .set<&Payment::createdAt>(at);
        // A voided payment stays in the table and gets a void time one minute after its creation:
        // the one taken at 00:50 below is voided at 00:51.
        if (voided)
            values.set<&Payment::voidedAt>(at.addSecs(60));
        onWorker([values](Connection& c) { insertRow(c, values); });
    }
    // Without a handled time the request is still waiting.
    void request(std::int64_t tableId, const QDateTime& created, const std::optional<QDateTime>& handled)
    {
        const auto values = ServiceRequestsCompanion()
                                .set<&ServiceRequestRow::tableId>(tableId)
                                .set<&ServiceRequestRow::type>(QStringLiteral("waiter"))
                                .set<&ServiceRequestRow::createdAt>(created)
                                .set<&ServiceRequestRow::handledAt>(handled);
        onWorker([values](Connection& c) { insertRow(c, values); });
    }

    DailyReport day(const QDateTime& moment) { return runTask(reports.day(moment)); }
    PeriodReport period(const QDateTime& from, const QDateTime& to) { return runTask(reports.period(from, to)); }
    SalesByDay salesByDay(const QDateTime& from, const QDateTime& to) { return runTask(reports.salesByDay(from, to)); }

    // Built after the base class, so the database and settings it is given already exist.
    ReportService reports{db, settings};
};

// Three business days around Tuesday 10 March 2026 (winter time, UTC+1). The figures the
// tests expect are worked out next to each check from the rows below.
class WorkedDaysTest : public ReportTest {
protected:
    void SetUp() override
    {
        // The zone check comes first, as every time below depends on it.
        ReportTest::SetUp();
        const auto a1 = table("A1");
        const auto a2 = table("A2");
        const auto bar = table("Bar");
        const auto a3 = table("A3");
        const auto gone = table("Gone");

        const auto mains = category(en("Mains"));
        const auto drinks = category(LText({{QStringLiteral("en"), QStringLiteral("Drinks")}, {QStringLiteral("mn"), QStringLiteral("Ундаа")}}));
        const auto desserts = category(en("Desserts"));
        // Renamed since it was ordered: the lines keep "Dumplings".
        const auto dumplings = dish(mains, en("Steamed dumplings"), 1200);
        const auto soup = dish(mains, en("Soup"), 800);
        const auto tea = dish(drinks, teaName, 300);
        const auto cake = dish(desserts, en("Cake"), 500);
        // Neither this hidden dish nor the salad is ever ordered, and their ids are not kept. They
        // differ only in being visible or not, which matters for a list of dishes without sales.
        dish(mains, en("Secret"), 900, false);
        dish(mains, en("Salad"), 700);
        // An id picked by hand and given to no dish here, for a line whose dish is gone from the
        // menu.
        const std::int64_t deletedDish = 999;

        // Started on the 9th (first order 20:00), closed on the 10th at 05:00.
        const auto v5 = visit(a2, local(2026, 3, 9, 19, 50),
                              {.closed = local(2026, 3, 10, 5), .guests = 2, .tip = 150, .discountPercent = 50, .rating = 4,
                               .feedback = QStringLiteral("Slow")});
        // Bill of v1: 2 dumplings at 1200 and 2 teas at 300 make 3000, less 10 percent is 2700,
        // plus the tip of 200 is 2900, the card payment below. The rejected soup and the free
        // birthday tea add nothing.
        const auto v1 = visit(a1, local(2026, 3, 10, 11, 50),
                              {.closed = local(2026, 3, 10, 13, 30), .guests = 2, .tip = 200, .discountPercent = 10,
                               .rating = 5, .feedback = QStringLiteral("Lovely")});
        // Seated, never ordered.
        visit(a1, local(2026, 3, 10, 15), {.closed = local(2026, 3, 10, 15, 10), .guests = 4});
        // The discount of 1000 is larger than the one tea for 300, and no payment is written for
        // this visit.
        const auto v7 = visit(gone, local(2026, 3, 10, 13, 55),
                              {.closed = local(2026, 3, 10, 14, 30), .guests = 1, .discountAmount = 1000});
        // Bill of v2: 3 dumplings make 3600, less 500 is 3100, the cash payment below. The
        // cancelled soup and the free cakes are left out. The visit ends after midnight but before
        // 04:00, so within the same business day.
        const auto v2 = visit(a2, local(2026, 3, 10, 18, 55),
                              {.closed = local(2026, 3, 11, 1), .guests = 3, .discountAmount = 500, .rating = 3});
        // Still open and unpaid, with a rating already given.
        const auto v3 = visit(bar, local(2026, 3, 10, 22), {.guests = 1, .rating = 2, .feedback = QStringLiteral("Noisy")});
        const auto v6 = visit(a1, local(2026, 3, 11, 3, 30), {.closed = local(2026, 3, 12, 10), .tip = 100});
        // Open since the 1st.
        visit(a3, local(2026, 3, 1, 12));

        // Bill of v5: soup for 800 and dumplings for 1200 make 2000, half of it is 1000, plus the
        // tip of 150 is 1150, the qr payment below.
        order("o7", v5, a2, local(2026, 3, 9, 20));
        line("o7", soup, en("Soup"), 800, 1);
        // One minute before 04:00, so this order still belongs to the business day of the 9th.
        order("o8", v5, a2, local(2026, 3, 10, 3, 59));
        line("o8", dumplings, en("Dumplings"), 1200, 1);

        order("o1", v1, a1, local(2026, 3, 10, 12));
        line("o1", dumplings, en("Dumplings"), 1200, 2,
             {LineStatus::served, {}, local(2026, 3, 10, 12, 15), local(2026, 3, 10, 12, 20)});
        line("o1", tea, teaName, 300, 2, {LineStatus::served, {}, local(2026, 3, 10, 12, 5), local(2026, 3, 10, 12, 6)});
        line("o1", soup, en("Soup"), 800, 1, {LineStatus::rejected});
        order("o2", v1, a1, local(2026, 3, 10, 13, 5));
        // Has a serving time but no ready time, as has the deleted dish in o4.
        line("o2", tea, teaName, 300, 1, {LineStatus::served, QStringLiteral("birthday"), {}, local(2026, 3, 10, 13, 15)});
        order("o10", v7, gone, local(2026, 3, 10, 14));
        line("o10", tea, teaName, 300, 1, {LineStatus::accepted});
        order("o3", v2, a2, local(2026, 3, 10, 19));
        line("o3", dumplings, en("Dumplings"), 1200, 3,
             {LineStatus::served, {}, local(2026, 3, 10, 19, 30), local(2026, 3, 10, 19, 40)});
        line("o3", soup, en("Soup"), 800, 1, {LineStatus::cancelled});
        line("o3", cake, en("Cake"), 500, 2, {LineStatus::ready, QStringLiteral("staff treat")});
        order("o4", v3, bar, local(2026, 3, 10, 22, 10));
        line("o4", tea, teaName, 300, 1);
        line("o4", deletedDish, en("Old special"), 1000, 1, {LineStatus::served, {}, {}, local(2026, 3, 10, 22, 45)});
        order("o9", v3, bar, local(2026, 3, 10, 23));
        line("o9", tea, teaName, 300, 1, {LineStatus::rejected});
        // The two orders of v6 lie on either side of 04:00 on the 11th: 1200 falls into the
        // business day of the 10th and 300 into that of the 11th.
        order("o5", v6, a1, local(2026, 3, 11, 3, 59));
        line("o5", dumplings, en("Dumplings"), 1200, 1);
        order("o6", v6, a1, local(2026, 3, 11, 4));
        line("o6", tea, teaName, 300, 1);

        // Payments have their own day: of the two for v5, the one at 03:00 falls into the 9th and
        // the one at 04:30 into the 10th.
        payment(v5, "cash", 999, local(2026, 3, 10, 3));
        payment(v5, "qr", 1150, local(2026, 3, 10, 4, 30));
        payment(v1, "card", 2900, local(2026, 3, 10, 13, 25));
        payment(v2, "card", 1000, local(2026, 3, 11, 0, 50), true);
        payment(v2, "cash", 3100, local(2026, 3, 11, 0, 55));
        // Taken on the 12th, so the money for v6 falls into a later day than its orders.
        payment(v6, "cash", 1500, local(2026, 3, 12, 9, 55));

        // Waits of 10 minutes before 04:00, then 3 and 7.5 minutes within the business day of the
        // 10th, which average 5.25. The last request has no wait to count.
        request(a2, local(2026, 3, 10, 3), local(2026, 3, 10, 3, 10));
        request(a1, local(2026, 3, 10, 12, 10), local(2026, 3, 10, 12, 13));
        request(a2, local(2026, 3, 10, 19, 5), local(2026, 3, 10, 19, 12, 30));
        request(bar, local(2026, 3, 10, 20), std::nullopt);

        // Comes last, because v7 and o10 are written while their table exists. From here on they
        // point to a table that is gone.
        dropTable(gone);
    }

    // The restaurant's default language is Mongolian; lines and menus without it show English.
    const LText teaName{{{QStringLiteral("en"), QStringLiteral("Tea")}, {QStringLiteral("mn"), QStringLiteral("Цай")}}};
};

} // namespace ostrel::test
