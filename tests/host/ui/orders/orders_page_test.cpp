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
#include "support/shown_cards.h"
#include "support/refusal.h"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <set>

namespace ostrel {
namespace {

using View = OrderList::View;

// Builds an order in memory, without a host. The date and hour are fixed, so `minute` alone
// decides which order is older; it has to stay within 0 to 59 for the time to be valid. The lines
// come in the order of `statuses`.
Order orderWith(const char* id, int minute, std::vector<LineStatus> statuses)
{
    Order order{.id = QString::fromUtf8(id), .createdAt = QDateTime(QDate(2026, 3, 1), QTime(12, minute))};
    for (const LineStatus status : statuses)
        order.lines.push_back(OrderLine{.qty = 1, .status = status});
    return order;
}

TEST(OrderRules, GuestLabelsStepsAndColumns)
{
    // The labels compared below are English text, so the language is set before the first one is
    // made.
    setCurrentStaffLanguage(QStringLiteral("en"));
    // A guest number of 0 without a name stands for the whole table; otherwise the name, when
    // there is one, wins over the number.
    EXPECT_EQ(guestLabel(0, {}), QStringLiteral("Whole table"));
    EXPECT_EQ(guestLabel(2, {}), QStringLiteral("Guest 2"));
    EXPECT_EQ(guestLabel(2, QStringLiteral("Bold")), QStringLiteral("Bold"));

    // Flattens the steps offered for a status into one string, so that their order, label, target
    // and outline are compared at once. For a pending line the two steps give "Reject>rejected~
    // Accept>accepted", where the ~ marks the outlined one.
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
    // A finished status offers no step, and joining an empty list gives an empty string.
    for (const LineStatus done : {LineStatus::served, LineStatus::rejected, LineStatus::cancelled})
        EXPECT_EQ(targets(done), QString());

    // The widths sit on both sides of each limit: 839 still gives one column and 840 two, 1259 two
    // and 1260 three. The last pair shows that a very wide page stays at three.
    for (const auto& [width, columns] : {std::pair{300.0, 1}, {839.0, 1}, {840.0, 2}, {1259.0, 2}, {1260.0, 3}, {4000.0, 3}})
        EXPECT_EQ(columnCount(width), columns) << width;
}

TEST(OrderRules, EveryListIsOldestFirstAndEachOrderSitsInTheLaneOfItsLeastAdvancedLine)
{
    using enum LineStatus;
    // Listed out of time order on purpose, so that a list which merely kept the given order would
    // fail. By minute they run served 5, refused 6, early 10, waiting 15, cooking 20, late 30.
    const std::vector<Order> orders{
        orderWith("late", 30, {ready, pending}),
        orderWith("served", 5, {served, rejected}),
        orderWith("refused", 6, {rejected, cancelled}),
        orderWith("cooking", 20, {preparing}),
        orderWith("early", 10, {accepted, ready}),
        orderWith("waiting", 15, {ready}),
    };
    // The full view keeps finished orders, while the to-do view drops "served" and "refused",
    // whose lines have all ended.
    EXPECT_EQ(orderIds(orders, View::all), QStringList({"served", "refused", "early", "waiting", "cooking", "late"}));
    EXPECT_EQ(orderIds(orders, View::toDo), QStringList({"early", "waiting", "cooking", "late"}));
    // "late" has a ready line and a pending one; the pending one is the less advanced and holds
    // the order in the new lane. In the same way the accepted line of "early" keeps it in the
    // kitchen lane although its other line is ready.
    EXPECT_EQ(orderIds(orders, View::newLane), QStringList({"late"}));
    EXPECT_EQ(orderIds(orders, View::kitchenLane), QStringList({"early", "cooking"}));
    EXPECT_EQ(orderIds(orders, View::readyLane), QStringList({"waiting"}));
}

// Gives each test a running host with one table and one dish, and helpers that place orders and
// make card models without a window. Lists and cards follow the host's live data, so a test
// changes something, settles until the change shows, and then compares.
class OrdersPage : public test::HostFixture {
protected:
    std::int64_t table = 0;
    std::int64_t soup = 0;
    // Belongs to one test and goes to the cards that card() makes, so no wait left by another
    // test's step carries over, as it could with the shared one. As a member it outlives the cards
    // in the test's body.
    ListSteps steps;

    void SetUp() override
    {
        open();
        // A fatal failure here makes the test framework skip the test's body, so nothing there
        // runs on a host that did not start. The table and the dish below need the running core as
        // well.
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        table = test::runTask(core().floor.addTable(QStringLiteral("7")));
        soup = addSoup(core());
    }

    // Printing hears of every change and reads the database step after step on the way; the host
    // must not close under it. The database runs one job at a time, so each read of ours lets
    // every earlier job end and its reader go on to its next step.
    void signIn(const char* pin)
    {
        // People are told apart by PIN alone. A failed assertion in a helper ends the helper and
        // marks the test as failed, but does not by itself stop the calling test.
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromUtf8(pin))));
    }

    Order place(const char* id, std::int64_t qty = 1) { return placeOrder(core(), table, soup, id, qty); }

    // Until the live list shows what the database holds.
    void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        // The default value of `where` is evaluated at the call, so runUntil receives the line of
        // the test that waits and not this one.
        test::runUntil(done, std::nullopt, where);
    }

    // A card model without a window, owned by the caller. When nothing else has waited for the
    // order to arrive, wait for exists() before using the card, as the tests below do, because the
    // live data may not hold the order yet.
    std::unique_ptr<OrderCardModel> card(const Order& order)
    {
        auto model = std::make_unique<OrderCardModel>(host, steps, nullptr);
        model->setOrderId(order.id);
        return model;
    }
};

// Takes one order through its whole life by way of its card, with a second order left alone beside
// it, to show that only the moved one changes lanes.
TEST_F(OrdersPage, LanesFollowRealOrdersAsTheirStatusChanges)
{
    const Order first = place("a");
    const Order second = place("b");
    OrderList fresh(host, nullptr), kitchen(host, nullptr), all(host, nullptr);
    fresh.setView(View::newLane);
    kitchen.setView(View::kitchenLane);
    all.setView(View::all);
    // Placing an order returns once it is stored, but the lists hear of it later; comparing the
    // ids without this wait would race that news.
    settle([&] { return fresh.count() == 2; });
    EXPECT_TRUE(fresh.ids().contains(first.id) && fresh.ids().contains(second.id));
    EXPECT_EQ(fresh.toDoCount(), 2);
    EXPECT_EQ(kitchen.count(), 0);

    auto model = card(first);
    EXPECT_EQ(model->statusName(), QStringLiteral("pending"));
    EXPECT_EQ(model->tableText(), QStringLiteral("Table 7"));
    // Reject and Accept while pending; the later checks expect one step once accepted and none
    // once served.
    EXPECT_EQ(model->steps().size(), 2);
    test::runTask(model->moveOn(LineStatus::accepted));
    settle([&] { return kitchen.count() == 1; });
    EXPECT_EQ(kitchen.ids(), QStringList({first.id}));
    EXPECT_EQ(fresh.ids(), QStringList({second.id}));
    EXPECT_EQ(model->steps().size(), 1);

    test::runTask(model->moveOn(LineStatus::ready));
    // The kitchen lane cannot tell when this step has arrived everywhere, so the wait is on the
    // card itself. It must show ready before the next move starts from that status.
    settle([&] { return model->statusName() == u"ready"; });
    test::runTask(model->moveOn(LineStatus::served));
    // The to-do count is what makes this wait for the serving: the kitchen lane was already left
    // at ready, and the full list keeps its two orders throughout. With "a" served, "b" is the one
    // order still to do.
    settle([&] { return kitchen.count() == 0 && all.count() == 2 && fresh.toDoCount() == 1; });
    EXPECT_EQ(model->steps().size(), 0);
    EXPECT_EQ(all.count(), 2);
}

TEST_F(OrdersPage, ARejectedOrderLeavesTheToDoListAndShowsItsReason)
{
    const Order order = place("r");
    // The first list is given no view and so shows the default, the to-do orders; the second has
    // to be switched to the full view to go on showing the order once it is rejected.
    OrderList toDo(host, nullptr), all(host, nullptr);
    all.setView(View::all);
    settle([&] { return toDo.count() == 1; });

    auto model = card(order);
    test::runTask(model->moveOn(LineStatus::rejected, QStringLiteral("Out of soup")));
    settle([&] { return toDo.count() == 0; });
    EXPECT_EQ(all.ids(), QStringList({order.id}));
    EXPECT_EQ(model->statusName(), QStringLiteral("rejected"));
    // The card puts the word before the stored reason, so the reason passed to moveOn is the bare
    // text.
    EXPECT_EQ(model->rejectReason(), QStringLiteral("Rejected: Out of soup"));
    EXPECT_TRUE(model->steps().isEmpty());
    EXPECT_FALSE(model->hasWait());
    EXPECT_EQ(model->ago(), QStringLiteral("just now"));
    // The rejection reaches the lines too: the dish is struck out, and its menu is empty because a
    // finished line has nothing left to choose.
    const QVariantMap line = model->lines().front().toMap();
    EXPECT_TRUE(line.value("struck").toBool());
    EXPECT_TRUE(line.value("menu").toList().isEmpty());
}

// Drives the two questions a card can ask, the reason and the quantity, through real dialogs, with
// bad input first and good input after it.
TEST_F(OrdersPage, RejectingAsksForAReasonAndAQuantityOfZeroRemovesTheLine)
{
    test::DialogWindow ui;
    const Order kept = place("k", 2);
    const Order refused = place("x");
    auto keptCard = card(kept);
    auto refusedCard = card(refused);
    settle([&] { return keptCard->exists() && refusedCard->exists(); });
    // This host has no printer set up for the kitchen, so the card offers no printing even though
    // its order exists.
    EXPECT_FALSE(refusedCard->canPrint());

    // Waits for exactly one open dialog, so a question that is still closing from the step before
    // cannot be taken for the new one.
    const auto dialog = [&] {
        EXPECT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
        return ui.openDialogs().front();
    };
    // Types into the dialog's field and submits it, then returns the message the dialog shows. A
    // refused value leaves the dialog open with its reason; the caller can submit again to the
    // same object.
    const auto submit = [](QObject* open, const char* text) {
        open->property("field").value<QObject*>()->setProperty("text", QString::fromUtf8(text));
        QMetaObject::invokeMethod(open, "submit");
        return open->property("message").toString();
    };

    // Blank is refused by the prompt, and cancelling leaves the order as it was.
    refusedCard->step(ui.screen, QStringLiteral("rejected"));
    // A QPointer turns null when its object is destroyed, which is how the test can wait below for
    // the dialog to be gone.
    QPointer<QObject> prompt = dialog();
    EXPECT_EQ(submit(prompt, "   "), QStringLiteral("Required"));
    QMetaObject::invokeMethod(prompt, "close");
    // Gone, not only closing: the step holds until its question has answered.
    ASSERT_TRUE(test::runUntil([&] { return !prompt; }));
    EXPECT_EQ(test::runTask(core().floor.order(refused.id))->status(), LineStatus::pending);

    refusedCard->step(ui.screen, QStringLiteral("rejected"));
    // The spaces around the text are dropped before it is stored: the card later shows "Rejected:
    // Out of soup" with nothing extra. The blank answer above fails for the same reason, as
    // nothing is left of it.
    submit(dialog(), "  Out of soup  ");
    settle([&] { return refusedCard->statusName() == u"rejected"; });
    EXPECT_EQ(refusedCard->rejectReason(), QStringLiteral("Rejected: Out of soup"));

    const qint64 lineId = kept.lines.front().id;
    keptCard->lineAction(ui.screen, lineId, QStringLiteral("qty"), QStringLiteral("pending"));
    // One dialog serves both submits: 100 lies just above the range of 0 to 99, so it is refused
    // and the question stays open for the 0 that follows.
    QObject* quantity = dialog();
    EXPECT_EQ(submit(quantity, "100"), QStringLiteral("Enter 0–99"));
    submit(quantity, "0");
    settle([&] { return keptCard->statusName() == u"cancelled"; });
    // Zero cancels the line instead of being written as its quantity, so the stored line still
    // says how many were ordered, 2.
    EXPECT_EQ(test::runTask(core().floor.order(kept.id))->lines.front().qty, 2);
}

TEST_F(OrdersPage, OnlyManagersMakeALineFreeOrChargeItAgain)
{
    // The manager comes first because the id returned here is passed on when the waiter is added.
    const auto manager = test::runTask(core().staff.addStaff(QStringLiteral("Manager"), QStringLiteral("2222"), StaffRole::manager));
    test::runTask(core().staff.addStaff(QStringLiteral("Waiter"), QStringLiteral("1111"), StaffRole::waiter, manager));
    signIn("1111");
    const Order order = place("f", 2);
    auto model = card(order);
    settle([&] { return model->exists(); });
    const std::int64_t lineId = order.lines.front().id;

    // Reads the menu afresh from the card's first line at each call, so the same helper shows what
    // changes with the person signed in and with the line itself.
    const auto menuValues = [&] {
        QStringList values;
        for (const QVariant& entry : model->lines().front().toMap().value("menu").toList())
            values << entry.toMap().value("value").toString();
        return values;
    };
    // The line is pending, so the statuses ahead of it come first. For a waiter the list ends at
    // "cancel", with no entry for making the dish free.
    EXPECT_EQ(menuValues(), QStringList({"accepted", "preparing", "ready", "served", "", "qty", "cancel"}));
    // Calls the action directly, past the menu, to show that the rule is enforced when the action
    // runs and not merely by leaving the entry out.
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(model->setLineFree(lineId, QStringLiteral("Slow"))); }),
              QStringLiteral("Only an owner or a manager can make a dish free"));

    // The waiter is signed out before the manager signs in. The card is not made again, so its
    // menu has to follow the session on its own.
    host.session()->lock();
    signIn("2222");
    EXPECT_EQ(menuValues().last(), QStringLiteral("free"));
    test::runTask(model->setLineFree(lineId, QStringLiteral("Slow")));
    // The last entry turns from "free" to "charge" once the card has heard of the change, so it
    // serves as the sign that the line's texts below are up to date.
    settle([&] { return menuValues().last() == u"charge"; });
    const QVariantMap line = model->lines().front().toMap();
    EXPECT_EQ(line.value("freeReason").toString(), QStringLiteral("Free: Slow"));
    EXPECT_EQ(line.value("price").toString(), QStringLiteral("Free of charge"));
}

// Pauses twice and resumes once, then looks at the live copy, the stored settings and the activity
// log, which must agree.
TEST_F(OrdersPage, PausingKeepsTheMessageForTheNextPromptAndResumingKeepsIt)
{
    PauseOrdering pause(host, nullptr);
    settle([&] { return pause.loaded(); });
    EXPECT_FALSE(pause.paused());

    // A pause needs no message; an empty one is accepted and shown back as empty.
    test::runTask(pause.pause(QString()));
    settle([&] { return pause.paused(); });
    EXPECT_EQ(pause.message(), QString());

    // Ordering is already paused here, so this call changes the message and not the state. That is
    // why the log below holds one pause entry for two calls.
    test::runTask(pause.pause(QStringLiteral("Kitchen closes at ten")));
    test::runTask(pause.resume());
    settle([&] { return !pause.paused(); });
    EXPECT_EQ(pause.message(), QStringLiteral("Kitchen closes at ten"));
    // Read through the settings service again instead of from `pause`, so the check covers what
    // was saved and not just what the screen object remembers.
    const RestaurantSettings stored = test::runTask(core().settings.restaurant());
    EXPECT_FALSE(stored.orderingPaused);
    EXPECT_EQ(stored.orderingPausedMessage, QStringLiteral("Kitchen closes at ten"));
    const QStringList log = entries();
    // The pattern is tied to the start of the entry and ends in a space, so it matches the whole
    // action name and not a longer one that begins alike.
    EXPECT_EQ(log.filter(QRegularExpression("^ordering_paused ")).size(), 1);
    EXPECT_EQ(log.filter(QRegularExpression("^ordering_resumed ")).size(), 1);
}

// A window made of the given QML, with the kit set up.
std::unique_ptr<QQuickWindow> showQml(QQmlEngine& engine, const char* qml)
{
    // The engine needs the kit before the QML is created. The caller owns the engine and must keep
    // it alive longer than the returned window, which is why the tests declare the engine first.
    setUpKit(engine);
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQuick\nimport Ostrel.Orders\n") + qml, QUrl(QStringLiteral("shown.qml")));
    // The result is null when the QML fails to load or its root is not a window; the component's
    // error text then goes into the failure, and callers assert on the window before using it.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    EXPECT_TRUE(window) << component.errorString().toStdString();
    return window;
}

// The page binds to the process's one host, so this test drives that one.
using OrdersScreenTest = test::ScreenHostFixture;

// Where a lane's count and its empty text sit in a lane of 700 px, an empty one and a full one.
TEST_F(OrdersScreenTest, EveryLaneKeepsItsHeadingAtTheTop)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    QQmlEngine engine;
    // Shown before there is a table or an order, so the lane starts empty; the order placed later
    // fills the same lane.
    const auto window = showQml(engine, "Window { width: 420; height: 700; visible: true\n"
                                        "  OrderLaneView { anchors.fill: parent; title: \"New\"; view: OrderList.View.newLane } }");
    ASSERT_TRUE(window);
    // Gives an item's top edge in the window, or -1 when the item is missing or hidden. A value
    // below zero can therefore be read as "not shown", since the places looked at here are not
    // negative.
    const auto top = [&](const char* name) {
        QQuickItem* item = test::DialogWindow::itemNamed(window->contentItem(), QString::fromLatin1(name));
        return item && item->isVisible() ? item->mapToScene({0, 0}).y() : -1.0;
    };
    // Before the layout has run, both items can report the same place; the empty text standing
    // below the count shows that it has. A missing count would pass here with -1 and be caught by
    // the check on emptyHeading.
    ASSERT_TRUE(test::runUntil([&] { return top("laneEmpty") > top("laneCount"); }));
    const double emptyHeading = top("laneCount");
    EXPECT_GE(emptyHeading, 0);
    EXPECT_LT(emptyHeading, 60);
    EXPECT_GT(top("laneEmpty"), emptyHeading);
    EXPECT_LT(top("laneEmpty"), 120);

    const std::int64_t table = test::runTask(host.core().floor.addTable(QStringLiteral("5")));
    placeOrder(host.core(), table, addSoup(host.core()), "one");
    // The empty text gives -1 once the lane hides it, which is the sign that the order has
    // arrived.
    ASSERT_TRUE(test::runUntil([&] { return top("laneEmpty") < 0; }));
    // Compared exactly with the height measured in the empty lane: a heading that shifts by a
    // single pixel when cards come in fails.
    EXPECT_EQ(top("laneCount"), emptyHeading);
    test::shootScreen("Ostrel.Orders.OrdersScreen", "OrdersBoard-lanes", {"en"}, {1280, 800});
}

// A long table name is cut short beside the card's status, which keeps its place in the card.
TEST_F(OrdersScreenTest, ALongTableNameEndsBeforeTheCardsStatus)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    HostCore& core = host.core();
    const std::int64_t table = test::runTask(core.floor.addTable(QStringLiteral("Terrace by the big window, garden side")));
    // Keeps the store of open orders in use for the whole test. There is no list or card yet when
    // the wait below reads it, so nothing else here would have it loaded.
    const StoreUse orders(host.openOrdersStore());
    const Order order = placeOrder(core, table, addSoup(core), "long");
    ASSERT_TRUE(test::runUntil([&] { return host.openOrders().current() && host.openOrders().current()->size() == 1; }));
    QQmlEngine engine;
    const auto window = showQml(engine, QStringLiteral("Window { width: 340; height: 400; visible: true\n"
                                                       "  OrderCard { width: 340; orderId: \"%1\" } }")
                                            .arg(order.id)
                                            .toUtf8()
                                            .constData());
    ASSERT_TRUE(window);
    // A missing item gives an empty rectangle; its width of 0 keeps the wait below from passing
    // before both texts have been laid out.
    const auto rect = [&](const char* name) {
        QQuickItem* item = test::DialogWindow::itemNamed(window->contentItem(), QString::fromLatin1(name));
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    };
    ASSERT_TRUE(test::runUntil([&] { return rect("cardStatus").width() > 0 && rect("cardTable").width() > 0; }));
    EXPECT_LE(rect("cardTable").right(), rect("cardStatus").left());
    // The card is 340 px wide, so the status has to end at 324 px or before it: a long name may
    // not push it into the card's margin.
    EXPECT_LE(rect("cardStatus").right(), 340 - 16);
}

TEST_F(OrdersScreenTest, RendersTheBoardAndTheColumnsInEveryStaffLanguageWithoutQmlWarnings)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);

    HostCore& core = host.core();
    // The owner is signed in before the tables are added, because they are added under the id of
    // the person signed in.
    test::runTask(core.staff.addStaff(QStringLiteral("Saraa"), QStringLiteral("4821"), StaffRole::owner));
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("4821"))));
    const std::int64_t soup = addSoup(core);
    const std::int64_t terrace = test::runTask(core.floor.addTable(QStringLiteral("Terrace by the big window, garden side"), FloorService::kDefaultSeats, true, host.staffId()));
    const std::int64_t window = test::runTask(core.floor.addTable(QStringLiteral("5"), FloorService::kDefaultSeats, true, host.staffId()));
    const StoreUse orders(host.openOrdersStore());
    placeOrder(core, terrace, soup, "one", 2, QStringLiteral("No onions"));
    const Order cooking = placeOrder(core, window, soup, "two");
    // The new status comes first, then the one the order has now. Both orders moved in this test
    // start as pending.
    test::runTask(core.floor.setOrderStatus(cooking.id, LineStatus::accepted, LineStatus::pending));
    const Order ready = placeOrder(core, terrace, soup, "three", 3);
    test::runTask(core.floor.setOrderStatus(ready.id, LineStatus::ready, LineStatus::pending));
    test::runTask(core.floor.setLineFree(ready.lines.front().id, QStringLiteral("Long wait")));
    // The dish made free belongs to the third order, yet it is looked for at the front: this store
    // keeps the newest order first, while the lists on the page run oldest first. It was the last
    // change, so the pictures wait for it.
    ASSERT_TRUE(test::runUntil([&] {
        const auto& orders = host.openOrders().current();
        return orders && orders->size() == 3 && orders->front().lines.front().freeReason;
    }));

    test::shootScreen("Ostrel.Orders.OrdersScreen", "OrdersPage", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Orders.OrdersScreen", "OrdersPage-columns", {"en"}, {950, 800});
    for (const QSize size : {QSize(1024, 700), QSize(1366, 768)}) {
        // The width becomes part of the picture's name, "-1024" and "-1366", so the two sizes do
        // not write over each other.
        const QString suffix = QStringLiteral("-%1").arg(size.width());
        test::shootScreen("Ostrel.Orders.OrdersScreen", "OrdersPage" + suffix, {"en", "de"}, size);
        test::shootScreen("Ostrel.Orders.OrdersAllTables", "OrdersAllTables" + suffix, {"en", "de"}, size);
    }
}

// Far more orders than fit into the views below, so a view that made a card for each of them, or a
// list that rebuilt itself, shows up in the counts.
constexpr int kOpenOrders = 300;

// How many rows a model's signals touched, and whether it was reset or laid out anew.
class RowTouches {
public:
    explicit RowTouches(QAbstractItemModel& model)
    {
        // Both ends of a range in these signals are included, so rows 4 to 6 count as 6 - 4 + 1 =
        // 3. A move counts the rows that were moved, not those that shifted to make room.
        const auto rows = [this](const QModelIndex&, int first, int last) { touched += last - first + 1; };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context, rows);
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context, rows);
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &m_context,
                         [this](const QModelIndex&, int first, int last) { touched += last - first + 1; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex& first, const QModelIndex& last) { touched += last.row() - first.row() + 1; });
        // A reset and a new layout carry no range of rows to count, so they raise a flag instead;
        // otherwise a list rebuilt from scratch would look as if nothing had been touched.
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context, [this] { wholesale = true; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &m_context, [this] { wholesale = true; });
    }

    int touched = 0;
    bool wholesale = false;

private:
    // The connections hang on this object and end with it. The handlers write to this counter, and
    // the models go on living after it, so without that they would write to memory already given
    // back.
    QObject m_context;
};

// The order cards alive under an item: each card holds one OrderCardModel.
std::set<OrderCardModel*> cardsUnder(QQuickItem* item)
{
    std::set<OrderCardModel*> cards;
    // Looks at direct children only, as the recursion below goes through the visual children.
    // Those can differ from the object children, and the set keeps a card from being counted
    // twice.
    for (OrderCardModel* card : item->findChildren<OrderCardModel*>(Qt::FindDirectChildrenOnly))
        cards.insert(card);
    for (QQuickItem* child : item->childItems())
        cards.merge(cardsUnder(child));
    return cards;
}

// Cards made and dropped under an item since the last look.
class CardWatch {
public:
    // Takes its first look at once, so made() and dropped() have a starting point from the
    // beginning.
    explicit CardWatch(QQuickItem* item) : m_item(item) { look(); }

    // Sets the starting point anew: the cards alive now are the known ones and the count of
    // dropped cards returns to zero. Call it just before the change to be measured.
    void look()
    {
        m_seen = cardsUnder(m_item);
        m_dropped = 0;
        // Replacing the context cuts the connections of the look before. Without it, a card that
        // survived several looks would be counted once for each of them when it goes.
        m_context = std::make_unique<QObject>();
        for (OrderCardModel* card : m_seen)
            QObject::connect(card, &QObject::destroyed, m_context.get(), [this] { ++m_dropped; });
    }
    // Walks the view again and counts the living cards that were not there at the last look.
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
    // Used for comparing addresses only, since a card in here may have been destroyed after the
    // look.
    std::set<OrderCardModel*> m_seen;
    int m_dropped = 0;
    std::unique_ptr<QObject> m_context;
};

TEST_F(OrdersScreenTest, OneOrderComingChangingAndGoingAmongHundredsTouchesOneRowOfEachListAndOneCard)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    HostCore& core = host.core();
    const std::int64_t dish = addSoup(core);
    // The order under test gets a table of its own, so that closing the table takes away one order
    // and leaves the 300 of the crowded one.
    const std::int64_t crowded = test::runTask(core.floor.addTable(QStringLiteral("1")));
    const std::int64_t alone = test::runTask(core.floor.addTable(QStringLiteral("2")));
    for (int i = 0; i < kOpenOrders; ++i)
        placeOrder(core, crowded, dish, QStringLiteral("o%1").arg(i).toUtf8().constData());

    std::map<View, std::unique_ptr<OrderList>> lists;
    for (const View view : {View::toDo, View::all, View::newLane, View::kitchenLane, View::readyLane}) {
        lists[view] = std::make_unique<OrderList>(host, nullptr);
        lists[view]->setView(view);
    }
    // The longer limit leaves time for hundreds of orders to be loaded and listed.
    ASSERT_TRUE(test::runUntil([&] { return lists[View::all]->count() == kOpenOrders; }, std::chrono::seconds(60)));

    QQmlEngine engine;
    const auto window = showQml(engine, "Window { width: 1700; height: 800; visible: true\n"
                                        "  OrderColumns { objectName: \"columns\"; width: 1260; height: 800\n"
                                        "    orders: OrderList { view: OrderList.View.all } }\n"
                                        "  OrdersBoard { objectName: \"board\"; x: 1260; width: 440; height: 800 } }");
    ASSERT_TRUE(window);
    ASSERT_TRUE(test::drawn(*window));
    CardWatch columns(test::DialogWindow::itemNamed(window->contentItem(), QStringLiteral("columns")));
    CardWatch board(test::DialogWindow::itemNamed(window->contentItem(), QStringLiteral("board")));
    for (const CardWatch* view : {&columns, &board}) {
        // With no card in sight, the limits below would hold without proving anything.
        ASSERT_GT(view->count(), 0u);
        ASSERT_LT(view->count(), std::size_t(kOpenOrders)) << "a view makes only the cards in sight";
    }

    // One change and the condition that shows it has reached the lists, kept as data so that the
    // same measuring runs around each.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::function<bool()> done;
    };
    // Filled in by the first step and read by the second, so the steps have to run in the order
    // they are listed.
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
        // New counters in each round start from zero, and those of the round before are gone
        // together with their connections.
        std::map<View, std::unique_ptr<RowTouches>> touches;
        for (const auto& [view, list] : lists)
            touches[view] = std::make_unique<RowTouches>(*list);
        // Both looks come before the change; taken later they could already hold the new card and
        // report that none was made.
        columns.look();
        board.look();
        step.change();
        ASSERT_TRUE(test::runUntil(step.done, std::chrono::seconds(60))) << step.what;
        // The lists may be right before the views have followed. Cards are made and dropped as the
        // window is drawn, so they are counted after that.
        ASSERT_TRUE(test::drawn(*window));
        for (const auto& [view, touched] : touches) {
            // At most one and not exactly one, because a change does not concern every list.
            // Accepting takes a row out of the new lane and puts one into the kitchen lane, while
            // the ready lane has nothing to do.
            EXPECT_LE(touched->touched, 1) << step.what << ", view " << int(view);
            EXPECT_FALSE(touched->wholesale) << step.what << ", view " << int(view);
        }
        EXPECT_LE(columns.made(), 1) << step.what;
        EXPECT_LE(columns.dropped(), 1) << step.what;
        EXPECT_LE(board.made(), 1) << step.what;
        EXPECT_LE(board.dropped(), 1) << step.what;
    }
}

// The order ids of the cards in each column, left to right, each top to bottom.
std::vector<QStringList> columnsOf(QQuickItem* view)
{
    // Sorted by x and then by y, so the result follows what is seen on screen and not the order in
    // which the cards were made.
    std::map<qreal, std::map<qreal, QString>> byPlace;
    for (QQuickItem* card : test::cardItems(view))
        byPlace[card->x()][card->y()] = card->property("orderId").toString();
    std::vector<QStringList> columns;
    for (const auto& [x, column] : byPlace) {
        columns.emplace_back();
        for (const auto& [y, id] : column)
            columns.back() << id;
    }
    return columns;
}

TEST_F(OrdersScreenTest, ColumnsDealCardsInTurnKeepThemInTheirColumnWhenOneLeavesAndLeaveRoomBelow)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    HostCore& core = host.core();
    const std::int64_t dish = addSoup(core);
    const std::int64_t table = test::runTask(core.floor.addTable(QStringLiteral("1")));
    for (const char* id : {"1", "2", "3", "4", "5"})
        placeOrder(core, table, dish, id);

    QQmlEngine engine;
    // The window is 900 px wide, between the limits of 840 and 1260, which gives two columns. It
    // is kept low so that five cards do not fit and the page can scroll.
    const auto window = showQml(engine, "Window { width: 900; height: 300; visible: true\n"
                                        "  OrderColumns { objectName: \"columns\"; anchors.fill: parent\n"
                                        "    orders: OrderList { view: OrderList.View.toDo } } }");
    ASSERT_TRUE(window);
    QQuickItem* view = test::DialogWindow::itemNamed(window->contentItem(), QStringLiteral("columns"));
    ASSERT_TRUE(test::runUntil([&] { return test::cardItems(view).size() == 5; }));
    ASSERT_TRUE(test::drawn(*window));
    // Dealt in turn: 1 goes left, 2 right, 3 left, 4 right and 5 left.
    EXPECT_EQ(columnsOf(view), (std::vector<QStringList>{{"1", "3", "5"}, {"2", "4"}}));

    CardWatch watch(view);
    test::runTask(core.floor.setOrderStatus(QStringLiteral("1"), LineStatus::rejected, LineStatus::pending, QStringLiteral("Out")));
    ASSERT_TRUE(test::runUntil([&] { return test::cardItems(view).size() == 4; }));
    ASSERT_TRUE(test::drawn(*window));
    // The cards left stay where they stood, so none moves under a pointer.
    EXPECT_EQ(columnsOf(view), (std::vector<QStringList>{{"3", "5"}, {"2", "4"}}));
    EXPECT_EQ(watch.made(), 0) << "the cards left are kept, not made again";
    EXPECT_EQ(watch.dropped(), 1);

    // At the end of the page the lowest card stands 32 px above the bottom, and the scroll bar
    // stands right of the right column.
    auto* flickable = view->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(flickable);
    // The last position a view can scroll to is the height of its content less its own height.
    // Setting the property goes there directly, without a wheel or a drag.
    flickable->setProperty("contentY", flickable->property("contentHeight").toReal() - flickable->height());
    ASSERT_TRUE(test::drawn(*window));
    qreal lowest = 0;
    qreal rightmost = 0;
    // The card that reaches lowest need not be the last in the list, as the columns differ in
    // length; the largest edges are therefore taken over the cards.
    for (QQuickItem* card : test::cardItems(view)) {
        const QRectF place = card->mapRectToItem(view, QRectF(0, 0, card->width(), card->height()));
        lowest = std::max(lowest, place.bottom());
        rightmost = std::max(rightmost, place.right());
    }
    // If the content fitted, there would be no end to scroll to and the space measured next would
    // be just what was left over.
    ASSERT_GT(flickable->property("contentY").toReal(), 0) << "the cards are taller than the view";
    EXPECT_DOUBLE_EQ(view->height() - lowest, 32);
    // Kept in a variable because the iterator found next points into it and is used after the
    // search.
    const QList<QQuickItem*> items = view->findChildren<QQuickItem*>();
    const auto bar = std::ranges::find_if(items, [](const QQuickItem* item) {
        return item->inherits("QQuickScrollBar") && item->property("orientation").toInt() == Qt::Vertical;
    });
    ASSERT_NE(bar, items.end());
    EXPECT_LE(rightmost, (*bar)->x());
}

// A point held over a list.
struct HeldPoint {
    QQuickItem* view;
    // In the window's coordinates, not the view's own: the lane starts at x 880 and is 420 wide,
    // and its point at x 1090 lies in its middle.
    QPointF at;

    // Asks again at each call, so comparing two answers tells whether another order has come under
    // the point.
    [[nodiscard]] QString card() const { return test::orderAt(view, at); }
};

TEST_F(OrdersScreenTest, OrdersComingInABurstMoveNoCardUnderAHeldPoint)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    HostCore& core = host.core();
    const std::int64_t dish = addSoup(core);
    std::vector<std::int64_t> tables;
    for (int i = 1; i <= 8; ++i)
        tables.push_back(test::runTask(core.floor.addTable(QString::number(i))));
    int placed = 0;
    const auto placeNext = [&] {
        ++placed;
        // Padded to three digits, so the first is "o001". The tables are taken in turn by
        // remainder: with 8 of them, order 1 goes to index 1 and order 8 to index 0.
        const QByteArray id = QStringLiteral("o%1").arg(placed, 3, 10, QLatin1Char('0')).toUtf8();
        placeOrder(core, tables[std::size_t(placed) % tables.size()], dish, id.constData());
    };
    for (int i = 0; i < 24; ++i)
        placeNext();

    QQmlEngine engine;
    const auto window = showQml(engine, "Window { width: 1300; height: 600; visible: true\n"
                                        "  OrderColumns { objectName: \"all\"; width: 860; height: 600\n"
                                        "    orders: OrderList { view: OrderList.View.all } }\n"
                                        "  OrderLaneView { objectName: \"lane\"; x: 880; width: 420; height: 600\n"
                                        "    title: \"New\"; view: OrderList.View.newLane } }");
    ASSERT_TRUE(window);
    QQuickItem* all = test::DialogWindow::itemNamed(window->contentItem(), QStringLiteral("all"));
    QQuickItem* lane = test::DialogWindow::itemNamed(window->contentItem(), QStringLiteral("lane"));
    ASSERT_TRUE(test::runUntil([&] { return !test::cardItems(all).empty() && !test::cardItems(lane).empty(); }));
    ASSERT_TRUE(test::drawn(*window));
    // Each list scrolled a little, and a point held over a card in its middle.
    auto* allFlick = all->property("contentItem").value<QQuickItem*>();
    // Scrolled away from the top, so that there are cards above the point as well as below it, and
    // a shift from either side would show.
    allFlick->setProperty("contentY", 300);
    QQuickItem* laneList = nullptr;
    for (QQuickItem* item : lane->findChildren<QQuickItem*>()) {
        if (item->inherits("QQuickListView"))
            laneList = item;
    }
    ASSERT_TRUE(laneList);
    laneList->setProperty("contentY", 300);
    ASSERT_TRUE(test::drawn(*window));
    const std::vector<HeldPoint> points{{all, {600, 300}}, {lane, {1090, 400}}};
    std::vector<QString> held;
    for (const HeldPoint& point : points) {
        held.push_back(point.card());
        // A point in the gap between two cards gives an empty id, and comparing empty with empty
        // would pass whatever the cards did.
        ASSERT_FALSE(held.back().isEmpty());
    }
    // The pointer really rests on the first view, so anything the view does in answer to hovering
    // is part of the test.
    QTest::mouseMove(window.get(), points.front().at.toPoint());

    for (int burst = 0; burst < 4; ++burst) {
        for (int i = 0; i < 5; ++i)
            placeNext();
        // The total after the burst: 24 orders at the start, so 29, 34, 39 and 44. Waiting for the
        // exact number means the five have all arrived before the cards are compared.
        const int expected = placed;
        ASSERT_TRUE(test::runUntil([&] {
            const auto& orders = host.openOrders().current();
            return orders && int(orders->size()) == expected;
        }));
        ASSERT_TRUE(test::drawn(*window));
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i].card(), held[i]) << "burst " << burst << ", view " << i;
    }
}

// Orders accepted out of order reach the kitchen lane above the cards in sight, even while the
// lane shows its top; the cards in sight stay where they are.
TEST_F(OrdersScreenTest, ALaneKeepsItsCardsInPlaceWhenOrdersComeAboveThem)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    HostCore& core = host.core();
    const std::int64_t dish = addSoup(core);
    const std::int64_t table = test::runTask(core.floor.addTable(QStringLiteral("1")));
    QStringList ids;
    for (int i = 0; i < 12; ++i) {
        // The ids run from "k00" to "k11" in the order of placing, so a lower index is an older
        // order and belongs higher in the lane.
        ids << QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0'));
        placeOrder(core, table, dish, ids.back().toUtf8().constData());
    }
    // The later half goes to the kitchen first.
    for (int i = 6; i < 12; ++i)
        test::runTask(core.floor.setOrderStatus(ids[i], LineStatus::accepted, LineStatus::pending));

    QQmlEngine engine;
    const auto window = showQml(engine, "Window { width: 420; height: 700; visible: true\n"
                                        "  OrderLaneView { objectName: \"lane\"; anchors.fill: parent\n"
                                        "    title: \"In the kitchen\"; view: OrderList.View.kitchenLane } }");
    ASSERT_TRUE(window);
    QQuickItem* lane = test::DialogWindow::itemNamed(window->contentItem(), QStringLiteral("lane"));
    // Three cards are enough to go on: the lane makes those in or near sight and need not make all
    // six.
    ASSERT_TRUE(test::runUntil([&] { return test::cardItems(lane).size() >= 3; }));
    ASSERT_TRUE(test::drawn(*window));
    const QPointF at(210, 400);
    const QString under = test::orderAt(lane, at);
    ASSERT_FALSE(under.isEmpty());

    // Older orders come in above, the first while the lane stands at its top, then one leaves.
    for (int i = 5; i >= 0; --i) {
        // The index runs down from 5 to 0, so each order accepted is older than those already in
        // the lane and goes in at the very top, the place that would push the others down.
        test::runTask(core.floor.setOrderStatus(ids[i], LineStatus::accepted, LineStatus::pending));
        ASSERT_TRUE(test::runUntil([&] {
            const auto& orders = host.openOrders().current();
            // Six orders were accepted before the loop and one more is in each round: 7 when i is
            // 5, which is 12 - 5, and 12 when i is 0.
            return orders && std::ranges::count_if(*orders, [](const Order& o) { return o.status() == LineStatus::accepted; }) == 12 - i;
        }));
        ASSERT_TRUE(test::drawn(*window));
        EXPECT_EQ(test::orderAt(lane, at), under) << "after " << ids[i].toStdString();
    }
    // The oldest order stands at the top of the lane, so its leaving would pull the cards up where
    // the arrivals would have pushed them down.
    test::runTask(core.floor.setOrderStatus(ids[0], LineStatus::ready, LineStatus::accepted));
    // The first order placed is read from the back, as the store has the newest in front.
    ASSERT_TRUE(test::runUntil([&] { return host.openOrders().current()->back().status() == LineStatus::ready; }));
    ASSERT_TRUE(test::drawn(*window));
    EXPECT_EQ(test::orderAt(lane, at), under) << "after the first left";
}

// Each view of the page keeps its own place, and a card reached with Tab scrolls into sight.
TEST_F(OrdersScreenTest, EachViewKeepsItsPlaceAndTabBringsACardIntoView)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    HostCore& core = host.core();
    const std::int64_t dish = addSoup(core);
    const std::int64_t table = test::runTask(core.floor.addTable(QStringLiteral("1")));
    for (int i = 0; i < 20; ++i)
        placeOrder(core, table, dish, QStringLiteral("p%1").arg(i).toUtf8().constData());

    QQmlEngine engine;
    const auto window = showQml(engine, "Window { width: 880; height: 700; visible: true\n"
                                        "  OrdersScreen { objectName: \"page\"; anchors.fill: parent } }");
    ASSERT_TRUE(window);
    QQuickItem* page = test::DialogWindow::itemNamed(window->contentItem(), QStringLiteral("page"));
    QQuickItem* toDo = test::DialogWindow::itemNamed(page, QStringLiteral("toDoView"));
    QQuickItem* all = test::DialogWindow::itemNamed(page, QStringLiteral("allView"));
    // The page holds both views from the start and shows one at a time, so both can be looked up
    // before switching.
    ASSERT_TRUE(toDo && all);
    ASSERT_TRUE(test::runUntil([&] { return !test::cardItems(toDo).empty(); }));
    ASSERT_TRUE(test::drawn(*window));
    // Finds the first scrolling item inside a view. The class test also takes in types built on
    // Flickable, such as a ListView, so it does not depend on which one the view uses.
    const auto flickableIn = [](QQuickItem* view) {
        for (QQuickItem* item : view->findChildren<QQuickItem*>()) {
            if (item->inherits("QQuickFlickable"))
                return item;
        }
        // The cast gives this return the same type as the one in the loop; a lambda without a
        // stated return type needs them to agree.
        return static_cast<QQuickItem*>(nullptr);
    };
    QQuickItem* toDoFlick = flickableIn(toDo);
    QQuickItem* allFlick = flickableIn(all);
    ASSERT_TRUE(toDoFlick && allFlick);
    // 400 here and 200 in the other view later: two different places, so a position shared between
    // them could not pass.
    toDoFlick->setProperty("contentY", 400);

    page->setProperty("toDoOnly", false);
    // Cards are made when a view comes into sight, so their presence shows that the switch has
    // happened.
    ASSERT_TRUE(test::runUntil([&] { return !test::cardItems(all).empty(); }));
    EXPECT_EQ(allFlick->property("contentY").toReal(), 0) << "the other view starts at its own top";
    EXPECT_TRUE(test::cardItems(toDo).empty()) << "a hidden view makes no cards";
    allFlick->setProperty("contentY", 200);
    page->setProperty("toDoOnly", true);
    ASSERT_TRUE(test::runUntil([&] { return !test::cardItems(toDo).empty(); }));
    EXPECT_EQ(toDoFlick->property("contentY").toReal(), 400);
    page->setProperty("toDoOnly", false);
    ASSERT_TRUE(test::runUntil([&] { return !test::cardItems(all).empty(); }));
    EXPECT_EQ(allFlick->property("contentY").toReal(), 200);

    // A button of a card made below the fold, reached with Tab.
    ASSERT_TRUE(test::drawn(*window));
    // Measured in the window, so that it can be compared with places of cards and buttons mapped
    // the same way.
    const qreal viewBottom = all->mapToScene({0, all->height()}).y();
    QQuickItem* below = nullptr;
    for (QQuickItem* card : test::cardItems(all)) {
        // The card's top edge is at or below the view's lower edge, so no part of it is in sight
        // yet.
        if (card->mapToScene({0, 0}).y() >= viewBottom)
            below = card;
    }
    ASSERT_TRUE(below) << "cards a little below the view are made already";
    // Searches depth first for a visible button. It is a std::function with a stated return type
    // because it calls itself, which a plain lambda kept in `auto` could not do by name.
    const std::function<QQuickItem*(QQuickItem*)> buttonIn = [&](QQuickItem* item) -> QQuickItem* {
        if (item->inherits("QQuickAbstractButton") && item->isVisible())
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = buttonIn(child))
                return found;
        }
        return nullptr;
    };
    QQuickItem* button = buttonIn(below);
    ASSERT_TRUE(button);
    // Gives the focus with the reason that the Tab key would give, so the page reacts as to a key
    // press without stepping through the buttons before it.
    button->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::runUntil([&] {
        // Mapped anew at each try, since the button moves in the window while the page scrolls.
        // The wait ends once its lower edge is no longer below the view.
        const QRectF shown = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        return shown.bottom() <= viewBottom;
    }));
}

} // namespace
} // namespace ostrel
