// The live lists follow the page shown: a page that is not shown loads nothing when orders come,
// and listens again when it is shown; a table's detail reads that table alone; the sidebar's
// badges count without loading the orders.
#include "dialog_window.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/orders/order_card_model.h"
#include "host/ui/root/shell_model.h"
#include "shown_cards.h"

#include <sqlite3.h>

#include <atomic>
#include <string_view>

namespace ostrel {
namespace {

// Statements that read open orders, as the open orders' and the tables' overview loads do.
std::atomic<int> g_openOrderReads{0};

int countOpenOrderReads(unsigned, void*, void* statement, void*)
{
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    // A whole read of the open orders, or a read of the open orders a change touched.
    const std::string_view text = sql ? sql : "";
    if (text.find("FROM orders WHERE") != std::string_view::npos && text.find("COUNT(") == std::string_view::npos
        && text.find("visit_id IN (SELECT id FROM visits WHERE closed_at IS NULL)") != std::string_view::npos)
        ++g_openOrderReads;
    return 0;
}

class ShownPages : public test::ScreenHostFixture {
protected:
    std::int64_t table = 0;
    std::int64_t dish = 0;
    int placed = 0;

    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(host.core(), 2);
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
        table = test::runTask(host.core().floor.tables()).front().id;
        const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
        const std::int64_t category = test::runTask(host.core().menu.saveCategory(name, {}, host.staffId()));
        dish = test::runTask(host.core().menu.saveItem({.categoryId = category, .name = name, .price = 9000}, {}, host.staffId()));
        test::runTask(host.core().database.run([](Connection& db) {
            sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, &countOpenOrderReads, nullptr);
        }));
    }

    void TearDown() override
    {
        test::runTask(host.core().database.run([](Connection& db) { sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr); }));
    }

    // An order; returns once the Orders badge counts it and every load it started has run.
    void orderArrives(const ShellModel& shell)
    {
        const QString id = QStringLiteral("order-%1").arg(++placed);
        test::runTask(host.core().floor.submitOrder(table, {.id = id, .lines = {{.itemId = dish, .qty = 1}}},
                                                  {.source = OrderSource::staff}));
        ASSERT_TRUE(test::runUntil([&] { return shell.badge(ShellSection::orders) == placed; }));
        // The database runs one job at a time: loads started with the badge's have run by now.
        test::runTask(host.core().database.run([](Connection&) {}));
        test::processEvents();
    }
};

TEST_F(ShownPages, AnOrderArrivingWhileAnotherPageIsShownLoadsNoOpenOrdersUntilOrdersIsShownAgain)
{
    test::DialogWindow ui;
    QQuickItem* shellItem = ui.show("import Ostrel.Shell", "HostShell { width: 1300; height: 900 }");
    auto* shell = shellItem->findChild<ShellModel*>();
    ASSERT_TRUE(shell);

    shell->select(int(ShellSection::orders));
    ASSERT_TRUE(test::runUntil([&] { return host.openOrdersStore()->listening() && !host.overviewStore()->listening(); }));
    g_openOrderReads = 0;
    orderArrives(*shell);
    EXPECT_GT(g_openOrderReads, 0) << "the probe sees the Orders page's load";

    for (const ShellSection other : {ShellSection::reports, ShellSection::menu, ShellSection::social}) {
        shell->select(int(other));
        ASSERT_TRUE(test::runUntil([&] { return !host.openOrdersStore()->listening(); }));
        EXPECT_FALSE(host.overviewStore()->listening());
        g_openOrderReads = 0;
        orderArrives(*shell);
        EXPECT_EQ(g_openOrderReads, 0) << "page " << int(other);
    }

    shell->select(int(ShellSection::orders));
    ASSERT_TRUE(test::runUntil([&] {
        const auto& orders = host.openOrders().current();
        return host.openOrdersStore()->listening() && orders && int(orders->size()) == placed;
    })) << "shown again, it listens again and has every order";
}

TEST_F(ShownPages, AnOrderArrivingWhileATablesDetailIsShownReadsThatTableAloneAndItsCardShowsTheOrder)
{
    test::DialogWindow ui;
    QQuickItem* shellItem = ui.show("import Ostrel.Shell", "HostShell { width: 1300; height: 900 }");
    auto* shell = shellItem->findChild<ShellModel*>();
    ASSERT_TRUE(shell);
    QQuickItem* tablesPage = nullptr;
    ASSERT_TRUE(test::runUntil([&] {
        for (QQuickItem* item : shellItem->findChildren<QQuickItem*>())
            if (QByteArray(item->metaObject()->className()).startsWith("TablesPage_QMLTYPE"))
                tablesPage = item;
        return tablesPage && host.overviewStore()->listening();
    }));

    QMetaObject::invokeMethod(tablesPage, "tableDetailAsked", Q_ARG(QVariant, QVariant::fromValue(table)));
    ASSERT_TRUE(test::runUntil([&] { return !host.overviewStore()->listening() && host.tableOverview(table).listening(); }))
        << "the hidden tables page lets the whole floor go";
    EXPECT_FALSE(host.openOrdersStore()->listening());
    g_openOrderReads = 0;
    orderArrives(*shell);
    EXPECT_EQ(g_openOrderReads, 0);
    ASSERT_TRUE(test::runUntil([&] {
        const auto cards = test::cardItems(shellItem);
        return cards.size() == 1 && cards.front()->findChild<OrderCardModel*>()->statusName() == u"pending";
    })) << "the detail's card reads the order from the table's own orders";
    EXPECT_FALSE(host.openOrdersStore()->listening());
}

} // namespace
} // namespace ostrel
