// The Sales tab's model over a real host: a month of orders in the SQLite file against direct
// SQL sums, only the latest load shown, the old result kept while a new one loads, loads that
// wait on the database worker and not on the loop, the lock for waiters, the CSV in Downloads
// and the day summary on a printer on a loopback port.
#include "host/printing/ticket_renderer.h"
#include "host/printing/bill_tickets.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/reports/report_csv.h"
#include "host/ui/reports/reports_screen_model.h"
#include "host/ui/root/host_fixture.h"
#include "sample_sales.h"

#include "host/printing/test_printer.h"
#include "host/printing/printing_support.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>

#include <atomic>
#include <future>

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;

class ReportsScreenTest : public test::HostFixture {
protected:
    // The last full month, so that no comparison is cut to the time elapsed.
    const QDate month = QDate::currentDate().addMonths(-1).addDays(1 - QDate::currentDate().addMonths(-1).day());
    const QDate lastDay = month.addMonths(1).addDays(-1);

    void SetUp() override
    {
        open();
        test::setUpRestaurant(core(), 4);
        ASSERT_TRUE(runTask(host.session()->login(test::kOwnerPin)));
    }

    static void settle(const ReportsScreenModel& model)
    {
        ASSERT_TRUE(runUntil([&] { return !model.busy(); }));
    }

    std::int64_t sql(const QString& statement, std::int64_t from, std::int64_t to)
    {
        return runTask(core().database.run([statement, from, to](Connection& db) {
            std::int64_t value = 0;
            db.query(statement.toStdString(), {from, to}, [&](const ResultRow& row) { value = row.integer(0); });
            return value;
        }));
    }
};

TEST_F(ReportsScreenTest, AMonthOfOrdersAddsUpToTheStoredOrders)
{
    fillSampleSales(host, lastDay);
    ReportsScreenModel model(host, nullptr);
    model.show(ReportPeriod::month, month);
    settle(model);
    ASSERT_TRUE(model.hasResult());
    ASSERT_EQ(model.error(), "");

    const std::int64_t from = QDateTime(month, QTime(4, 0)).toSecsSinceEpoch();
    const std::int64_t to = QDateTime(month.addMonths(1), QTime(4, 0)).toSecsSinceEpoch();
    const std::int64_t sales = sql("SELECT SUM(l.unit_price * l.qty) FROM orders o JOIN order_lines l ON l.order_id = o.id "
                                   "WHERE o.created_at >= ? AND o.created_at < ? AND l.status NOT IN ('rejected', "
                                   "'cancelled') AND l.free_reason IS NULL",
                                   from, to);
    const std::int64_t orders = sql("SELECT COUNT(*) FROM orders WHERE created_at >= ? AND created_at < ?", from, to);
    const std::int64_t paid = sql("SELECT SUM(amount) FROM payments WHERE created_at >= ? AND created_at < ? AND voided_at IS NULL",
                                  from, to);
    ASSERT_GT(sales, 0);
    const PeriodReport& report = model.result()->current;
    EXPECT_EQ(report.sales, sales);
    EXPECT_EQ(report.orders, orders);
    EXPECT_EQ(report.paid(), paid);

    const QVariantList cards = model.view().value("cards").toList();
    const MoneyFormat money = RestaurantSettings().money();
    EXPECT_EQ(cards[0].toMap().value("value").toString(), money(sales));
    EXPECT_EQ(cards[1].toMap().value("value").toString(), QString::number(orders));
    EXPECT_EQ(model.view().value("dayChart").toMap().value("bars").toList().size(), month.daysInMonth());
    EXPECT_EQ(model.title(), periodTitle(ReportPeriod::month, month));

    // The calendar shows the month's days with their sales, the best day darkest.
    std::int64_t calendarTotal = 0;
    for (const auto& [day, amount] : model.calendarSales())
        calendarTotal += amount;
    EXPECT_EQ(calendarTotal, sales);
}

TEST_F(ReportsScreenTest, OnlyTheLatestLoadIsShownAndTheOldStaysWhileItRuns)
{
    fillSampleSales(host, lastDay);
    ReportsScreenModel model(host, nullptr);
    settle(model);
    ASSERT_TRUE(model.hasResult());
    EXPECT_EQ(model.result()->period, ReportPeriod::day);
    EXPECT_FALSE(model.canNext());

    model.show(ReportPeriod::month, month);
    model.show(ReportPeriod::week, lastDay);
    // The day's figures stay on screen with their actions off until the week arrives.
    EXPECT_TRUE(model.busy());
    EXPECT_TRUE(model.hasResult());
    EXPECT_EQ(model.result()->period, ReportPeriod::day);
    EXPECT_FALSE(model.canExport());
    EXPECT_FALSE(model.canUseDay());
    settle(model);
    EXPECT_EQ(model.result()->period, ReportPeriod::week);
    EXPECT_EQ(model.result()->date, lastDay);
    EXPECT_TRUE(model.canExport());
    EXPECT_FALSE(model.canUseDay());
    EXPECT_TRUE(model.canNext());
    EXPECT_EQ(model.month(), month);

    // A tap on a day opens it; a day after today is never shown.
    model.openDay(month.toString(Qt::ISODate));
    settle(model);
    EXPECT_EQ(model.result()->period, ReportPeriod::day);
    EXPECT_TRUE(model.canUseDay());
    EXPECT_EQ(model.dayDetails().value("title").toString(),
              "Day details · " + weekdayLabel(month.dayOfWeek()) + " " + month.toString("yyyy-MM-dd"));
    // Today before and after the call, so a run across midnight holds.
    const QDate before = QDate::currentDate();
    model.show(ReportPeriod::day, before.addDays(3));
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(model.date() == before || model.date() == after) << model.date().toString().toStdString();
}

TEST_F(ReportsScreenTest, ALoadWaitsOnTheDatabaseWorkerWhileTheLoopGoesOn)
{
    fillSampleSales(host, lastDay);
    ReportsScreenModel model(host, nullptr);
    settle(model);

    // With the worker held, the loop keeps turning, the day stays shown and its actions wait.
    std::promise<void> release;
    std::shared_future<void> held = release.get_future().share();
    std::atomic<bool> holding = false;
    bool released = false;
    const auto freeWorker = qScopeGuard([&] {
        if (!released)
            release.set_value();
    });
    auto hold = core().database.run([held, &holding](Connection&) {
        holding = true;
        held.wait();
    });
    ASSERT_TRUE(runUntil([&] { return holding.load(); }));
    model.show(ReportPeriod::month, month);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    ASSERT_TRUE(runUntil([&] { return ticks >= 10; }));
    EXPECT_TRUE(model.busy());
    EXPECT_EQ(model.result()->period, ReportPeriod::day);
    EXPECT_FALSE(model.canExport());

    release.set_value();
    released = true;
    runTask(std::move(hold));
    settle(model);
    EXPECT_EQ(model.result()->period, ReportPeriod::month);
    EXPECT_TRUE(model.canExport());
}

TEST_F(ReportsScreenTest, AWaiterLoadsNothing)
{
    runTask(core().staff.addStaff("Bold", "1003", StaffRole::waiter, std::nullopt));
    host.session()->lock();
    ASSERT_TRUE(runTask(host.session()->login("1003")));
    ReportsScreenModel model(host, nullptr);
    test::processEvents();
    EXPECT_FALSE(model.canManage());
    EXPECT_FALSE(model.hasResult());
    EXPECT_FALSE(model.busy());
}

TEST_F(ReportsScreenTest, AnEmptyWeekExportsEveryDay)
{
    ReportsScreenModel model(host, nullptr);
    model.show(ReportPeriod::week, lastDay);
    settle(model);
    QDir().mkpath(downloadsFolder());
    runTask(model.exportLoaded());
    const LoadedReport& loaded = *model.result();
    QFile file(QDir(downloadsFolder()).filePath(reportFileName(loaded)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    const QString separator = QString(listSeparator());
    const qsizetype header = lines.indexOf("Date" + separator + "Sales");
    ASSERT_GT(header, 0);
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(lines[header + 1 + d], loaded.current.from.date().addDays(d).toString("yyyy-MM-dd") + separator + "0");
}

TEST_F(ReportsScreenTest, TheDaySummaryPrintsAsDrawn)
{
    ReportsScreenModel model(host, nullptr);
    settle(model);
    ASSERT_TRUE(model.canUseDay());
    // Without a printer nothing is sent and staff are told.
    EXPECT_FALSE(model.hasPrinter());
    model.printDaySummary();
    ASSERT_TRUE(runUntil([] { return SnackBars::instance().shown(); }));
    EXPECT_EQ(SnackBars::instance().text(), "No printer is set up");
    EXPECT_TRUE(SnackBars::instance().error());
    SnackBars::instance().dismiss();
    ASSERT_TRUE(runUntil([&] { return !model.printing()->busy(); })) << "the button is off until then";

    test::TestPrinter printer;
    runTask(core().printing.saveSettings(PrintSettings{{printer.config("Bill")}, KitchenPrintTrigger::onAccept, "en"}));
    ASSERT_TRUE(runUntil([&] { return model.hasPrinter(); }));
    const QDateTime before = QDateTime::currentDateTime();
    model.printDaySummary();
    ASSERT_TRUE(runUntil([&] { return printer.tickets.size() == 1; }));
    const QDateTime after = QDateTime::currentDateTime();

    const MonoBitmap printed = test::decodeEscPos(printer.tickets[0]);
    const RestaurantSettings restaurant = runTask(core().settings.restaurant());
    const auto drawn = [&](const QDateTime& at) {
        return TicketRenderer().render(closeReportTicket("en", *model.result()->daily, restaurant, at), 576);
    };
    EXPECT_TRUE(printed == drawn(before) || printed == drawn(after));
    ASSERT_TRUE(runUntil([] { return SnackBars::instance().text() == "Sent to the printer"; }));
    // The print holds its button for a moment after it ends; the model outlives that hold.
    ASSERT_TRUE(runUntil([&] { return !model.printing()->busy(); }));
}

} // namespace
} // namespace ostrel
