// The Orders page's rules, and its lists, cards and pause switch against a real host on a real file;
// one order coming, changing or going among hundreds touches one row of each list and one card.
#include "core/refused_action.h"
#include "dialog_window.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/menu_tables.h"
#include "host/ui/kit/kit_setup.h"
#include "host/ui/kit/list_steps.h"
#include "host/ui/orders/order_card_model.h"
#include "host/ui/orders/order_list.h"
#include "host/ui/orders/order_rules.h"
#include "host/ui/orders/pause_ordering.h"
#include "host/texts/staff_languages.h"
#include "host/ui/root/host_fixture.h"
#include "orders_fixture.h"
#include "support/screen_shots.h"
#include "support/refusal.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QQuickItem>
#include <QRegularExpression>

#include <map>
#include <set>

namespace ostrel {
namespace {

using View = OrderList::View;

Order orderWith(const char* id, int minute, std::vector<LineStatus> statuses)
{
    Order order{.id = QString::fromUtf8(id), .createdAt = QDateTime(QDate(2026, 3, 1), QTime(12, minute))};
    for (const LineStatus status : statuses)
        order.lines.push_back(OrderLine{.qty = 1, .status = status});
    return order;
}

TEST(OrderRules, GuestLabelsStepsAndColumns)
{
    setCurrentStaffLanguage(QStringLiteral("en"));
    EXPECT_EQ(guestLabel(0, {}), QStringLiteral("Whole table"));
    EXPECT_EQ(guestLabel(2, {}), QStringLiteral("Guest 2"));
    EXPECT_EQ(guestLabel(2, QStringLiteral("Bold")), QStringLiteral("Bold"));

    const auto targets = [](LineStatus shown) {
        QStringList out;
        for (const OrderStep& step : orderSteps(shown))
            out << step.label + u'>' + lineStatusName(step.target) + (step.outlined ? QStringLiteral("~") : QString());
        return out.join(u' ');
    };
    EXPECT_EQ(targets(LineStatus::pending), QStringLiteral("Reject>rejected~ Accept>accepted"));
    EXPECT_EQ(targets(LineStatus::accepted), QStringLiteral("Ready>ready"));
    EXPECT_EQ(targets(LineStatus::preparing), QStringLiteral("Ready>ready"));
    EXPECT_EQ(targets(LineStatus::ready), QStringLiteral("Served>served"));
    for (const LineStatus done : {LineStatus::served, LineStatus::rejected, LineStatus::cancelled})
        EXPECT_EQ(targets(done), QString());

    for (const auto& [width, columns] : {std::pair{300.0, 1}, {839.0, 1}, {840.0, 2}, {1259.0, 2}, {1260.0, 3}, {4000.0, 3}})
        EXPECT_EQ(columnCount(width), columns) << width;
}

TEST(OrderRules, ToDoIsOldestFirstAndEachOrderSitsInTheLaneOfItsLeastAdvancedLine)
{
    using enum LineStatus;
    const std::vector<Order> orders{
        orderWith("late", 30, {ready, pending}),
        orderWith("served", 5, {served, rejected}),
        orderWith("refused", 6, {rejected, cancelled}),
        orderWith("cooking", 20, {preparing}),
        orderWith("early", 10, {accepted, ready}),
        orderWith("waiting", 15, {ready}),
    };
    EXPECT_EQ(orderIds(orders, View::all), QStringList({"late", "served", "refused", "cooking", "early", "waiting"}));
    EXPECT_EQ(orderIds(orders, View::toDo), QStringList({"early", "waiting", "cooking", "late"}));
    EXPECT_EQ(orderIds(orders, View::newLane), QStringList({"late"}));
    EXPECT_EQ(orderIds(orders, View::kitchenLane), QStringList({"early", "cooking"}));
    EXPECT_EQ(orderIds(orders, View::readyLane), QStringList({"waiting"}));
}

class OrdersPage : public test::HostFixture {
protected:
    std::int64_t table = 0;
    std::int64_t soup = 0;
    ListSteps steps{[this] { return ticks; }};
    std::chrono::milliseconds ticks{0};

    void SetUp() override
    {
        open();
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        table = test::runTask(core().floor.addTable(QStringLiteral("7")));
        soup = addSoup(core());
    }

    // Printing hears of every change and reads the database step after step on the way; the host
    // must not close under it. The database runs one job at a time, so each read of ours lets
    // every earlier job end and its reader go on to its next step.
    void signIn(const char* pin)
    {
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromUtf8(pin))));
    }

    Order place(const char* id, std::int64_t qty = 1) { return placeOrder(core(), table, soup, id, qty); }

    // Until the live list shows what the database holds.
    void settle(const std::function<bool()>& done)
    {
        ASSERT_TRUE(test::runUntil(done, std::chrono::seconds(10)));
    }

    std::unique_ptr<OrderCardModel> card(const Order& order)
    {
        auto model = std::make_unique<OrderCardModel>(host, steps, nullptr);
        model->setOrderId(order.id);
        return model;
    }
};

TEST_F(OrdersPage, LanesFollowRealOrdersAsTheirStatusChanges)
{
    const Order first = place("a");
    const Order second = place("b");
    OrderList fresh(host, nullptr), kitchen(host, nullptr), all(host, nullptr);
    fresh.setView(View::newLane);
    kitchen.setView(View::kitchenLane);
    all.setView(View::all);
    settle([&] { return fresh.count() == 2; });
    EXPECT_TRUE(fresh.ids().contains(first.id) && fresh.ids().contains(second.id));
    EXPECT_EQ(fresh.toDoCount(), 2);
    EXPECT_EQ(kitchen.count(), 0);

    auto model = card(first);
    EXPECT_EQ(model->statusName(), QStringLiteral("pending"));
    EXPECT_EQ(model->tableText(), QStringLiteral("Table 7"));
    EXPECT_EQ(model->steps().size(), 2);
    test::runTask(model->moveOn(LineStatus::accepted));
    settle([&] { return kitchen.count() == 1; });
    EXPECT_EQ(kitchen.ids(), QStringList({first.id}));
    EXPECT_EQ(fresh.ids(), QStringList({second.id}));
    EXPECT_EQ(model->steps().size(), 1);

    // A second step within the settle time is ignored.
    test::runTask(model->moveOn(LineStatus::ready));
    EXPECT_EQ(test::runTask(core().floor.order(first.id))->status(), LineStatus::accepted);
    ticks += ListSteps::kSettle;
    test::runTask(model->moveOn(LineStatus::ready));
    settle([&] { return model->statusName() == u"ready"; });
    ticks += ListSteps::kSettle;
    test::runTask(model->moveOn(LineStatus::served));
    settle([&] { return kitchen.count() == 0 && all.count() == 2 && fresh.toDoCount() == 1; });
    EXPECT_EQ(model->steps().size(), 0);
    EXPECT_EQ(all.count(), 2);
}

TEST_F(OrdersPage, ARejectedOrderLeavesTheToDoListAndShowsItsReason)
{
    const Order order = place("r");
    OrderList toDo(host, nullptr), all(host, nullptr);
    all.setView(View::all);
    settle([&] { return toDo.count() == 1; });

    auto model = card(order);
    test::runTask(model->moveOn(LineStatus::rejected, QStringLiteral("Out of soup")));
    settle([&] { return toDo.count() == 0; });
    EXPECT_EQ(all.ids(), QStringList({order.id}));
    EXPECT_EQ(model->statusName(), QStringLiteral("rejected"));
    EXPECT_EQ(model->rejectReason(), QStringLiteral("Rejected: Out of soup"));
    EXPECT_TRUE(model->steps().isEmpty());
    EXPECT_FALSE(model->hasWait());
    EXPECT_EQ(model->ago(), QStringLiteral("just now"));
    const QVariantMap line = model->lines().front().toMap();
    EXPECT_TRUE(line.value("struck").toBool());
    EXPECT_TRUE(line.value("menu").toList().isEmpty());
}

TEST_F(OrdersPage, RejectingAsksForAReasonAndAQuantityOfZeroRemovesTheLine)
{
    test::DialogWindow ui;
    const Order kept = place("k", 2);
    const Order refused = place("x");
    auto keptCard = card(kept);
    auto refusedCard = card(refused);
    settle([&] { return keptCard->exists() && refusedCard->exists(); });
    EXPECT_FALSE(refusedCard->canPrint());

    const auto dialog = [&] {
        EXPECT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
        return ui.openDialogs().front();
    };
    const auto submit = [](QObject* open, const char* text) {
        open->property("field").value<QObject*>()->setProperty("text", QString::fromUtf8(text));
        QMetaObject::invokeMethod(open, "submit");
        return open->property("message").toString();
    };

    // Blank is refused by the prompt, and cancelling leaves the order as it was.
    refusedCard->step(ui.screen, QStringLiteral("rejected"));
    QObject* prompt = dialog();
    EXPECT_EQ(submit(prompt, "   "), QStringLiteral("Required"));
    QMetaObject::invokeMethod(prompt, "close");
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().empty(); }));
    EXPECT_EQ(test::runTask(core().floor.order(refused.id))->status(), LineStatus::pending);

    refusedCard->step(ui.screen, QStringLiteral("rejected"));
    submit(dialog(), "  Out of soup  ");
    settle([&] { return refusedCard->statusName() == u"rejected"; });
    EXPECT_EQ(refusedCard->rejectReason(), QStringLiteral("Rejected: Out of soup"));

    ticks += ListSteps::kSettle;
    const qint64 lineId = kept.lines.front().id;
    keptCard->lineAction(ui.screen, lineId, QStringLiteral("qty"), QStringLiteral("pending"));
    QObject* quantity = dialog();
    EXPECT_EQ(submit(quantity, "100"), QStringLiteral("Enter 0–99"));
    submit(quantity, "0");
    settle([&] { return keptCard->statusName() == u"cancelled"; });
    EXPECT_EQ(test::runTask(core().floor.order(kept.id))->lines.front().qty, 2);
}

TEST_F(OrdersPage, OnlyManagersMakeALineFreeOrChargeItAgain)
{
    const auto manager = test::runTask(core().staff.addStaff(QStringLiteral("Manager"), QStringLiteral("2222"), StaffRole::manager));
    test::runTask(core().staff.addStaff(QStringLiteral("Waiter"), QStringLiteral("1111"), StaffRole::waiter, manager));
    signIn("1111");
    const Order order = place("f", 2);
    auto model = card(order);
    settle([&] { return model->exists(); });
    const std::int64_t lineId = order.lines.front().id;

    const auto menuValues = [&] {
        QStringList values;
        for (const QVariant& entry : model->lines().front().toMap().value("menu").toList())
            values << entry.toMap().value("value").toString();
        return values;
    };
    EXPECT_EQ(menuValues(), QStringList({"accepted", "preparing", "ready", "served", "", "qty", "cancel"}));
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(model->setLineFree(lineId, QStringLiteral("Slow"))); }),
              QStringLiteral("Only an owner or a manager can make a dish free"));

    host.session()->lock();
    signIn("2222");
    EXPECT_EQ(menuValues().last(), QStringLiteral("free"));
    test::runTask(model->setLineFree(lineId, QStringLiteral("Slow")));
    settle([&] { return menuValues().last() == u"charge"; });
    const QVariantMap line = model->lines().front().toMap();
    EXPECT_EQ(line.value("freeReason").toString(), QStringLiteral("Free: Slow"));
    EXPECT_EQ(line.value("price").toString(), QStringLiteral("Free of charge"));
}

TEST_F(OrdersPage, PausingKeepsTheMessageForTheNextPromptAndResumingKeepsIt)
{
    PauseOrdering pause(host, nullptr);
    settle([&] { return pause.loaded(); });
    EXPECT_FALSE(pause.paused());

    test::runTask(pause.pause(QString()));
    settle([&] { return pause.paused(); });
    EXPECT_EQ(pause.message(), QString());

    test::runTask(pause.pause(QStringLiteral("Kitchen closes at ten")));
    test::runTask(pause.resume());
    settle([&] { return !pause.paused(); });
    EXPECT_EQ(pause.message(), QStringLiteral("Kitchen closes at ten"));
    const RestaurantSettings stored = test::runTask(core().settings.restaurant());
    EXPECT_FALSE(stored.orderingPaused);
    EXPECT_EQ(stored.orderingPausedMessage, QStringLiteral("Kitchen closes at ten"));
    const QStringList log = entries();
    EXPECT_EQ(log.filter(QRegularExpression("^ordering_paused ")).size(), 1);
    EXPECT_EQ(log.filter(QRegularExpression("^ordering_resumed ")).size(), 1);
}

// The page binds to the process's one host, so this test drives that one.
using OrdersScreenTest = test::ScreenHostFixture;

// Where a lane's count and its empty text sit in a lane of 700 px, an empty one and a full one.
TEST_F(OrdersScreenTest, EveryLaneKeepsItsHeadingAtTheTop)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    QQmlEngine engine;
    setUpKit(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Ostrel.Orders\n"
                      "Window { width: 420; height: 700; visible: true\n"
                      "  OrderLaneView { anchors.fill: parent; title: \"New\"; view: OrderList.View.newLane } }",
                      QUrl(QStringLiteral("lane.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_TRUE(window) << component.errorString().toStdString();
    const auto top = [&](const char* name) {
        QQuickItem* item = test::DialogWindow::itemNamed(window->contentItem(), QString::fromLatin1(name));
        return item && item->isVisible() ? item->mapToScene({0, 0}).y() : -1.0;
    };
    ASSERT_TRUE(test::runUntil([&] { return top("laneEmpty") > top("laneCount"); }));
    const double emptyHeading = top("laneCount");
    EXPECT_GE(emptyHeading, 0);
    EXPECT_LT(emptyHeading, 60);
    EXPECT_GT(top("laneEmpty"), emptyHeading);
    EXPECT_LT(top("laneEmpty"), 120);

    const std::int64_t table = test::runTask(host.core().floor.addTable(QStringLiteral("5")));
    placeOrder(host.core(), table, addSoup(host.core()), "one");
    ASSERT_TRUE(test::runUntil([&] { return top("laneEmpty") < 0; }));
    EXPECT_EQ(top("laneCount"), emptyHeading);
    test::shootScreen("Ostrel.Orders.OrdersScreen", "OrdersBoard-lanes", {"en"}, {1280, 800});
}

TEST_F(OrdersScreenTest, RendersTheBoardAndTheColumnsInEveryStaffLanguageWithoutQmlWarnings)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);

    HostCore& core = host.core();
    test::runTask(core.staff.addStaff(QStringLiteral("Saraa"), QStringLiteral("4821"), StaffRole::owner));
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("4821"))));
    const std::int64_t soup = addSoup(core);
    const std::int64_t terrace = test::runTask(core.floor.addTable(QStringLiteral("Terrace 2"), FloorService::kDefaultSeats, true, host.staffId()));
    const std::int64_t window = test::runTask(core.floor.addTable(QStringLiteral("5"), FloorService::kDefaultSeats, true, host.staffId()));
    placeOrder(core, terrace, soup, "one", 2, QStringLiteral("No onions"));
    const Order cooking = placeOrder(core, window, soup, "two");
    test::runTask(core.floor.setOrderStatus(cooking.id, LineStatus::accepted, LineStatus::pending));
    const Order ready = placeOrder(core, terrace, soup, "three", 3);
    test::runTask(core.floor.setOrderStatus(ready.id, LineStatus::ready, LineStatus::pending));
    test::runTask(core.floor.setLineFree(ready.lines.front().id, QStringLiteral("Long wait")));
    ASSERT_TRUE(test::runUntil([&] {
        const auto& orders = host.openOrders().current();
        return orders && orders->size() == 3 && orders->front().lines.front().freeReason;
    }));

    test::shootScreen("Ostrel.Orders.OrdersScreen", "OrdersPage", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Orders.OrdersScreen", "OrdersPage-columns", {"en"}, {950, 800});
}

constexpr int kOpenOrders = 300;

// How many rows a model's signals touched, and whether it was reset or laid out anew.
class RowTouches {
public:
    explicit RowTouches(QAbstractItemModel& model)
    {
        const auto rows = [this](const QModelIndex&, int first, int last) { touched += last - first + 1; };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context, rows);
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context, rows);
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &m_context,
                         [this](const QModelIndex&, int first, int last) { touched += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex& first, const QModelIndex& last) { touched += last.row() - first.row() + 1; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context, [this] { wholesale = true; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &m_context, [this] { wholesale = true; });
    }

    int touched = 0;
    bool wholesale = false;

private:
    QObject m_context;
};

// The order cards alive under an item: each card holds one OrderCardModel.
std::set<OrderCardModel*> cardsUnder(QQuickItem* item)
{
    std::set<OrderCardModel*> cards;
    for (OrderCardModel* card : item->findChildren<OrderCardModel*>(Qt::FindDirectChildrenOnly))
        cards.insert(card);
    for (QQuickItem* child : item->childItems())
        cards.merge(cardsUnder(child));
    return cards;
}

// Cards made and dropped under an item since the last look.
class CardWatch {
public:
    explicit CardWatch(QQuickItem* item) : m_item(item) { look(); }

    void look()
    {
        m_seen = cardsUnder(m_item);
        m_dropped = 0;
        m_context = std::make_unique<QObject>();
        for (OrderCardModel* card : m_seen)
            QObject::connect(card, &QObject::destroyed, m_context.get(), [this] { ++m_dropped; });
    }
    [[nodiscard]] int made() const
    {
        int made = 0;
        for (OrderCardModel* card : cardsUnder(m_item))
            made += m_seen.contains(card) ? 0 : 1;
        return made;
    }
    [[nodiscard]] int dropped() const { return m_dropped; }
    [[nodiscard]] std::size_t count() const { return cardsUnder(m_item).size(); }

private:
    QQuickItem* m_item;
    std::set<OrderCardModel*> m_seen;
    int m_dropped = 0;
    std::unique_ptr<QObject> m_context;
};

// Until the window has drawn a frame, so views have made the delegates they show.
void drawn(QQuickWindow& window)
{
    bool swapped = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window.update();
    EXPECT_TRUE(test::runUntil([&] { return swapped; }, std::chrono::seconds(60)));
    QObject::disconnect(connection);
}

TEST_F(OrdersScreenTest, OneOrderComingChangingAndGoingAmongHundredsTouchesOneRowOfEachListAndOneCard)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    HostCore& core = host.core();
    const std::int64_t dish = addSoup(core);
    const std::int64_t crowded = test::runTask(core.floor.addTable(QStringLiteral("1")));
    const std::int64_t alone = test::runTask(core.floor.addTable(QStringLiteral("2")));
    for (int i = 0; i < kOpenOrders; ++i)
        placeOrder(core, crowded, dish, QStringLiteral("o%1").arg(i).toUtf8().constData());

    std::map<View, std::unique_ptr<OrderList>> lists;
    for (const View view : {View::toDo, View::all, View::newLane, View::kitchenLane, View::readyLane}) {
        lists[view] = std::make_unique<OrderList>(host, nullptr);
        lists[view]->setView(view);
    }
    ASSERT_TRUE(test::runUntil([&] { return lists[View::all]->count() == kOpenOrders; }, std::chrono::seconds(60)));
    OrderList& dealt = *lists[View::all];
    dealt.setColumns(3);
    const auto columnsNow = [&] {
        std::map<QString, int> columnOf;
        for (const QString& id : dealt.ids())
            columnOf[id] = dealt.columnOf(id);
        return columnOf;
    };

    QQmlEngine engine;
    setUpKit(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Ostrel.Orders\n"
                      "Window { width: 1700; height: 800; visible: true\n"
                      "  OrderColumns { objectName: \"columns\"; width: 1260; height: 800\n"
                      "    orders: OrderList { view: OrderList.View.all } }\n"
                      "  OrdersBoard { objectName: \"board\"; x: 1260; width: 440; height: 800 } }",
                      QUrl(QStringLiteral("rows.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_TRUE(window) << component.errorString().toStdString();
    drawn(*window);
    CardWatch columns(test::DialogWindow::itemNamed(window->contentItem(), QStringLiteral("columns")));
    CardWatch board(test::DialogWindow::itemNamed(window->contentItem(), QStringLiteral("board")));
    for (const CardWatch* view : {&columns, &board}) {
        ASSERT_GT(view->count(), 0u);
        ASSERT_LT(view->count(), std::size_t(kOpenOrders)) << "a view makes only the cards in sight";
    }

    struct Step {
        const char* what;
        std::function<void()> change;
        std::function<bool()> done;
    };
    Order lone;
    const std::vector<Step> steps{
        {"an order comes",
         [&] { lone = placeOrder(core, alone, dish, "lone"); },
         [&] { return lists[View::all]->count() == kOpenOrders + 1 && lists[View::newLane]->count() == kOpenOrders + 1; }},
        {"it is accepted",
         [&] { test::runTask(core.floor.setOrderStatus(lone.id, LineStatus::accepted, LineStatus::pending)); },
         [&] { return lists[View::kitchenLane]->count() == 1; }},
        {"its table is closed", [&] { test::runTask(core.floor.closeVisit(alone)); },
         [&] { return lists[View::all]->count() == kOpenOrders && lists[View::kitchenLane]->count() == 0; }},
    };
    for (const Step& step : steps) {
        std::map<View, std::unique_ptr<RowTouches>> touches;
        for (const auto& [view, list] : lists)
            touches[view] = std::make_unique<RowTouches>(*list);
        columns.look();
        board.look();
        const std::map<QString, int> columnBefore = columnsNow();
        step.change();
        ASSERT_TRUE(test::runUntil(step.done, std::chrono::seconds(60))) << step.what;
        drawn(*window);
        for (const auto& [view, touched] : touches) {
            EXPECT_LE(touched->touched, 1) << step.what << ", view " << int(view);
            EXPECT_FALSE(touched->wholesale) << step.what << ", view " << int(view);
        }
        EXPECT_LE(columns.made(), 1) << step.what;
        EXPECT_LE(columns.dropped(), 1) << step.what;
        EXPECT_LE(board.made(), 1) << step.what;
        EXPECT_LE(board.dropped(), 1) << step.what;
        int moved = 0;
        for (const auto& [id, column] : columnsNow())
            moved += columnBefore.contains(id) && columnBefore.at(id) != column ? 1 : 0;
        EXPECT_EQ(moved, 0) << step.what << ": every card keeps its column";
    }
}

} // namespace
} // namespace ostrel
