// Staff act on the order they pressed however the lists move under them: a card a lane hands to
// another order while its prompt is open, a press that raced the kitchen, a line menu whose row
// moves, and a print icon clicked twice; on the real screens over a real host.
#include "dialog_window.h"
#include "host/printing/printer_changes.h"
#include "host/printing/test_printer.h"
#include "host/ui/kit/list_steps.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/kit/still_press.h"
#include "host/db/tables/visit_tables.h"
#include "host/ui/orders/order_card_model.h"
#include "orders_fixture.h"
#include "shown_cards.h"
#include "slow_double_click.h"

#include <QTest>

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;

const QString kMovedOn = QStringLiteral("This order has already moved on");
// Long enough for a loaded machine; a wait that never ends fails here by name.
constexpr std::chrono::seconds kPatience{30};

class OrderActions : public test::ScreenHostFixture {
protected:
    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        soup = addSoup(core());
        for (const char* label : {"1", "6", "9"})
            tables.push_back(runTask(core().floor.addTable(QString::fromLatin1(label))));
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }

    HostCore& core() { return host.core(); }
    // The kitchen's tickets go to `printer`, so cards show their print button.
    void printTo(const test::TestPrinter& printer)
    {
        PrintSettings settings = *host.printSettings().current();
        settings.printers = {printer.config("kitchen")};
        runTask(savePrintSettings(core().database, core().printing, settings, host.staffId()));
    }
    QQuickItem* show(const char* qml) { return ui.show("import Ostrel.Orders", qml); }
    Order place(int table, const char* id) { return placeOrder(core(), tables.at(std::size_t(table)), soup, id); }
    [[nodiscard]] Order stored(const Order& order) { return *runTask(core().floor.order(order.id)); }
    // The kitchen screen's tap on every line of the order.
    void kitchenMoves(const Order& order, LineStatus status)
    {
        for (const OrderLine& line : order.lines)
            runTask(core().floor.setLineStatus(line.id, status, {.byKitchen = true}));
    }
    // The snack bar comes to `text`; a message queued before it (an earlier test's print, say)
    // is dismissed, as no snack bar host times it out here.
    static bool snack(const QString& text)
    {
        return runUntil(
            [&] {
                SnackBars& bars = SnackBars::instance();
                if (bars.shown() && bars.text() != text)
                    bars.dismiss();
                return bars.shown() && bars.text() == text;
            },
            kPatience);
    }

    // The first visible item under `in`, itself included, that `match` takes.
    static QQuickItem* find(QQuickItem* in, const std::function<bool(QQuickItem*)>& match)
    {
        if (!in || !in->isVisible())
            return nullptr;
        if (match(in))
            return in;
        for (QQuickItem* child : in->childItems()) {
            if (QQuickItem* found = find(child, match))
                return found;
        }
        return nullptr;
    }
    static QQuickItem* cardOf(QQuickItem* in, const Order& order)
    {
        return find(in, [&](QQuickItem* item) { return item->property("orderId").toString() == order.id; });
    }
    static QQuickItem* button(QQuickItem* in, const char* text)
    {
        return find(in, [&](QQuickItem* item) {
            return item->inherits("QQuickAbstractButton") && item->property("text").toString() == QString::fromUtf8(text);
        });
    }
    static QQuickItem* lineRow(QQuickItem* in, const Order& order)
    {
        return find(in, [&](QQuickItem* item) {
            return item->property("line").toMap().value(QStringLiteral("id")).toLongLong() == order.lines.front().id;
        });
    }
    static QObject* menuOf(QQuickItem* row)
    {
        for (QObject* child : row->findChildren<QObject*>()) {
            if (child->inherits("QQuickMenu"))
                return child;
        }
        return nullptr;
    }
    // A press of the button as staff make it, whatever the machine's speed.
    static void click(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isEnabled());
        // Steps of lists wait out the settle time of the one before, an earlier test's too.
        ASSERT_TRUE(runUntil([] { return ListSteps::shared().ready(); }));
        QMetaObject::invokeMethod(item, "clicked");
    }
    // Opens the menu of the order's first line on `card`.
    QObject* openMenu(QQuickItem* card, const Order& order)
    {
        QQuickItem* row = lineRow(card, order);
        click(row);
        QObject* menu = row ? menuOf(row) : nullptr;
        EXPECT_TRUE(menu && runUntil([&] { return menu->property("opened").toBool(); }));
        return menu;
    }

    std::int64_t soup = 0;
    std::vector<std::int64_t> tables;
    test::DialogWindow ui;
};

TEST_F(OrderActions, ARejectPromptWhoseCardTheLaneHandedToAnotherOrderRejectsNothingAndSaysSo)
{
    // A short lane of many orders: when the first leaves, the lane hands its card to one that
    // comes into sight at the bottom.
    QQuickItem* board = show("OrdersBoard { width: 1300; height: 420 }");
    std::vector<Order> orders;
    for (int i = 0; i < 8; ++i)
        orders.push_back(place(i % 3, QStringLiteral("o%1").arg(i).toUtf8().constData()));
    const Order& first = orders.front();
    QQuickItem* card = nullptr;
    ASSERT_TRUE(runUntil([&] { return (card = cardOf(board, first)) != nullptr; }));
    auto* model = card->findChild<OrderCardModel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(model);

    click(button(card, "Reject"));
    ASSERT_TRUE(runUntil([&] { return ui.openDialogs().size() == 1; }));
    QObject* prompt = ui.openDialogs().front();
    // The question names the order it acts on.
    EXPECT_EQ(prompt->property("title").toString(), QStringLiteral("Reject Table 1's order?"));
    EXPECT_EQ(prompt->property("detail").toString(), QStringLiteral("1 × Soup"));
    kitchenMoves(first, LineStatus::accepted);
    QQuickItem* count = test::DialogWindow::itemNamed(board, QStringLiteral("laneCount"));
    ASSERT_TRUE(runUntil([&] { return count->property("text").toString() == u"7"; }));

    prompt->property("field").value<QObject*>()->setProperty("text", QStringLiteral("Out of soup"));
    QMetaObject::invokeMethod(prompt, "submit");
    EXPECT_TRUE(snack(kMovedOn));
    EXPECT_EQ(stored(first).status(), LineStatus::accepted);
    for (const Order& order : orders) {
        EXPECT_FALSE(stored(order).rejectReason) << order.id.toStdString();
        if (order.id != first.id) {
            EXPECT_EQ(stored(order).status(), LineStatus::pending) << order.id.toStdString();
        }
    }
}

TEST_F(OrderActions, AStepPressedAfterTheKitchenMovedTheOrderChangesNothingAndSaysSo)
{
    QQuickItem* board = show("OrdersBoard { width: 1300; height: 900 }");
    const Order first = place(0, "first");
    const Order second = place(1, "second");
    QQuickItem* card = nullptr;
    ASSERT_TRUE(runUntil([&] { return (card = cardOf(board, first)) && cardOf(board, second); }));
    QQuickItem* accept = button(card, "Accept");
    ASSERT_TRUE(accept);
    // The click must not wait on the loop for an earlier test's step, or the screen would hear
    // of the kitchen's tap first and take the button away.
    ASSERT_TRUE(runUntil([] { return ListSteps::shared().ready(); }));
    // The kitchen's tap is stored and the screen has not heard of it yet: the card still shows
    // the order new.
    runTask(core().database.run([id = first.lines.front().id](Connection& db) {
        updateRows(db, OrderLinesCompanion().set<&OrderLine::status>(LineStatus::ready), "id = ?", {id});
    }));

    click(accept);
    ASSERT_TRUE(runUntil([] { return ListSteps::shared().ready(); }));
    EXPECT_EQ(stored(first).status(), LineStatus::ready);
    EXPECT_EQ(stored(second).status(), LineStatus::pending);
    for (const ActivityEntry& entry : runTask(core().activity.day(QDateTime::currentDateTime())))
        EXPECT_NE(entry.action, QStringLiteral("order_accepted")) << "no step was taken";
}

TEST_F(OrderActions, ALineMenuClosesWhenItsRowMovesAndAnEntryChosenAfterTheKitchenMovedTheLineIsRefused)
{
    // In a lane, the card below moves up when the one above leaves: its open menu closes.
    QQuickItem* board = show("OrdersBoard { width: 1300; height: 900 }");
    const Order first = place(0, "first");
    const Order second = place(1, "second");
    QQuickItem* below = nullptr;
    ASSERT_TRUE(runUntil([&] { return cardOf(board, first) && (below = cardOf(board, second)); }));
    QObject* menu = openMenu(below, second);
    ASSERT_TRUE(menu);
    kitchenMoves(first, LineStatus::accepted);
    EXPECT_TRUE(runUntil([&] { return !menu->property("opened").toBool(); }));
    delete board;

    // A card that stays where it is keeps its menu open; the entry chosen after the kitchen moved
    // the line on is refused.
    QQuickItem* card = show("OrderCard { orderId: \"second\"; width: 400 }");
    menu = openMenu(card, second);
    ASSERT_TRUE(menu);
    kitchenMoves(second, LineStatus::ready);
    ASSERT_TRUE(runUntil([&] { return card->findChild<OrderCardModel*>()->statusName() == u"ready"; }));
    ASSERT_TRUE(menu->property("opened").toBool());
    QQuickItem* served = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, served), Q_ARG(int, 3));
    ASSERT_TRUE(served);
    ASSERT_EQ(served->property("text").toString(), QStringLiteral("Mark as Served"));
    QMetaObject::invokeMethod(served, "triggered");
    EXPECT_TRUE(snack(kMovedOn));
    EXPECT_EQ(stored(second).status(), LineStatus::ready);
    EXPECT_EQ(stored(first).status(), LineStatus::accepted);
}

TEST_F(OrderActions, ADoubleClickOnThePrintIconPrintsOneTicketEvenWhenThePrinterAnswersBetweenTheClicks)
{
    const Order order = place(0, "first");
    test::TestPrinter printer;
    printTo(printer);
    QQuickItem* card = show("OrderCard { orderId: \"first\"; width: 400 }");
    QQuickItem* print = nullptr;
    ASSERT_TRUE(runUntil([&] {
        return (print = find(card, [](QQuickItem* item) { return item->property("tip").toString() == u"Print kitchen ticket"; }));
    }, kPatience));

    const test::SlowDoubleClick slow;
    // The card's open orders load once it is shown; the icon stands before they arrive.
    auto* model = card->findChild<OrderCardModel*>();
    ASSERT_TRUE(model && runUntil([&] { return model->exists(); }, kPatience));
    click(print);
    ASSERT_TRUE(runUntil([&] { return printer.tickets.size() == 1; }, kPatience)) << SnackBars::instance().text().toStdString();
    QMetaObject::invokeMethod(print, "clicked");
    ASSERT_TRUE(runUntil([&] { return print->isEnabled(); }, kPatience));
    EXPECT_EQ(printer.tickets.size(), 1u);
    EXPECT_EQ(stored(order).status(), LineStatus::pending);
}

TEST_F(OrderActions, AStepPressedJustAfterTheKitchenTookThatCardOrTheOneAboveChangesNoOtherOrder)
{
    QQuickWindow* window = ui.window.get();
    QQuickItem* board = show("OrdersBoard { width: 1300; height: 900 }");
    int placed = 0;
    for (const char* step : {"Accept", "Reject"}) {
        for (const bool above : {true, false}) {
            for (const int delay : {0, 50, 100, 250, 500}) {
                SCOPED_TRACE(std::string(step) + (above ? " under the card above" : " on the card") + " after "
                             + std::to_string(delay) + " ms");
                std::vector<Order> orders;
                for (int i = 0; i < 3; ++i)
                    orders.push_back(place(i, QStringLiteral("p%1").arg(++placed).toUtf8().constData()));
                const Order& aimed = orders[1];
                const Order& taken = above ? orders[0] : aimed;
                QQuickItem* card = nullptr;
                ASSERT_TRUE(runUntil([&] { return (card = cardOf(board, aimed)) && cardOf(board, orders[2]); }, kPatience));
                ASSERT_TRUE(test::drawn(*window));
                ASSERT_LT(cardOf(board, orders[0])->mapToScene({}).y(), card->mapToScene({}).y());
                QQuickItem* pressed = button(card, step);
                ASSERT_TRUE(pressed);
                const QPoint at = pressed->mapToScene({pressed->width() / 2, pressed->height() / 2}).toPoint();
                // Staff rest on the button the rule's time and more before the kitchen takes a card.
                QTest::mouseMove(window, at);
                QTest::qWait(int(StillPress::kStill.count()) + 200);
                ASSERT_EQ(test::orderAt(board, at), aimed.id);

                kitchenMoves(taken, LineStatus::accepted);
                QTest::qWait(delay);
                QTest::mouseClick(window, Qt::LeftButton, {}, at);
                // A prompt opened by the press is answered, so that it acts on what it holds.
                if (runUntil([&] { return !ui.openDialogs().empty(); }, std::chrono::milliseconds(300))) {
                    QObject* prompt = ui.openDialogs().front();
                    prompt->property("field").value<QObject*>()->setProperty("text", QStringLiteral("Out of soup"));
                    QMetaObject::invokeMethod(prompt, "submit");
                    ASSERT_TRUE(runUntil([&] { return ui.openDialogs().empty(); }, kPatience));
                }
                ASSERT_TRUE(runUntil([] { return ListSteps::shared().ready(); }, kPatience));
                for (const Order& order : orders) {
                    const LineStatus now = stored(order).status();
                    if (order.id == taken.id) {
                        EXPECT_EQ(now, LineStatus::accepted) << order.id.toStdString();
                    } else if (order.id != aimed.id) {
                        EXPECT_EQ(now, LineStatus::pending) << order.id.toStdString();
                    }
                }
                // The lane is cleared for the next round.
                for (const Order& order : orders) {
                    for (const OrderLine& line : order.lines)
                        runTask(core().floor.setLineStatus(line.id, LineStatus::served));
                }
                QQuickItem* count = test::DialogWindow::itemNamed(board, QStringLiteral("laneCount"));
                ASSERT_TRUE(runUntil([&] { return !cardOf(board, orders[2]) && count->property("text").toString() == u"0"; }, kPatience));
            }
        }
    }
}

TEST_F(OrderActions, APressOnACardThatJustMovedThereOutlinesItAndOneAfterItStoodStillActs)
{
    QQuickWindow* window = ui.window.get();
    QQuickItem* board = show("OrdersBoard { width: 1300; height: 900 }");
    const Order first = place(0, "first");
    const Order second = place(1, "second");
    const Order third = place(2, "third");
    ASSERT_TRUE(runUntil([&] { return cardOf(board, first) && cardOf(board, second) && cardOf(board, third); }, kPatience));
    ASSERT_TRUE(test::drawn(*window));
    QQuickItem* accept = button(cardOf(board, second), "Accept");
    const QPoint at = accept->mapToScene({accept->width() / 2, accept->height() / 2}).toPoint();
    QTest::mouseMove(window, at);
    QTest::qWait(int(StillPress::kStill.count()) + 200);

    // The second card goes, and the third slides up under the resting pointer.
    kitchenMoves(second, LineStatus::accepted);
    ASSERT_TRUE(runUntil([&] { return test::drawn(*window) && test::orderAt(board, at) == third.id; }, kPatience));
    auto* still = cardOf(board, third)->findChild<StillPress*>();
    ASSERT_TRUE(still);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    EXPECT_TRUE(still->moved());
    ASSERT_TRUE(runUntil([] { return ListSteps::shared().ready(); }, kPatience));
    EXPECT_EQ(stored(third).status(), LineStatus::pending);
    EXPECT_EQ(stored(first).status(), LineStatus::pending);

    // Once it has stood still the rule's time, the same press goes through.
    QTest::qWait(int(StillPress::kStill.count()) + 200);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    EXPECT_TRUE(runUntil([&] { return stored(third).status() == LineStatus::accepted; }, kPatience));
    EXPECT_EQ(stored(first).status(), LineStatus::pending);
}

// Tab goes through a card's buttons as they stand, left to right: print, "Reject", "Accept", on
// one row against the card's right edge or, on a narrow card, wrapped.
TEST_F(OrderActions, TabTakesACardsButtonsFromLeftToRight)
{
    place(0, "first");
    test::TestPrinter printer;
    printTo(printer);
    QQuickItem* card = show("OrderCard { orderId: \"first\"; width: 400 }");
    QQuickItem* accept = nullptr;
    ASSERT_TRUE(runUntil([&] { return (accept = button(card, "Accept")) && accept->isEnabled(); }, kPatience));
    for (const double width : {400.0, 230.0}) {
        card->setWidth(width);
        ASSERT_TRUE(test::drawn(*ui.window));
        const auto scene = [](QQuickItem* item) { return item->mapRectToScene({0, 0, item->width(), item->height()}); };
        std::vector<QQuickItem*> stops;
        for (int press = 0; press < 20 && stops.size() < 3; ++press) {
            QTest::keyClick(ui.window.get(), Qt::Key_Tab);
            QQuickItem* focused = ui.window->activeFocusItem();
            const QString text = focused ? focused->property("text").toString() : QString();
            if (focused && (text == u"Reject" || text == u"Accept" || focused->property("tip").toString() == u"Print kitchen ticket"))
                stops.push_back(focused);
        }
        ASSERT_EQ(stops.size(), 3u) << width;
        EXPECT_EQ(stops[0]->property("tip").toString(), u"Print kitchen ticket") << width;
        EXPECT_EQ(stops[1]->property("text").toString(), u"Reject") << width;
        EXPECT_EQ(stops[2], accept) << width;
        for (std::size_t i = 1; i < stops.size(); ++i) {
            const QRectF before = scene(stops[i - 1]);
            const QRectF now = scene(stops[i]);
            EXPECT_TRUE(now.left() >= before.right() || now.top() >= before.bottom()) << width << ": stop " << i;
        }
        EXPECT_LE(scene(accept).right(), scene(card).right()) << width;
        if (width == 400.0) {
            EXPECT_GE(scene(accept).right(), scene(card).right() - 17) << "the buttons stand against the card's right edge";
        }
    }
}

// The two clicks of a double click on "Ordering paused — tap to resume", the resume stored before
// the second: ordering resumes once, and no pause question follows.
TEST_F(OrderActions, ADoubleClickOnOrderingPausedResumesOnceAndAsksNothing)
{
    RestaurantSettings settings = *host.restaurant().current();
    settings.orderingPaused = true;
    runTask(core().settings.saveRestaurant(settings));
    QQuickItem* toggle = show("PauseOrderingSwitch {}");
    ASSERT_TRUE(runUntil([&] { return toggle->isVisible() && toggle->property("danger").toBool(); }, kPatience));
    ASSERT_TRUE(test::drawn(*ui.window));
    const QPoint at = toggle->mapToScene({toggle->width() / 2, toggle->height() / 2}).toPoint();

    const test::SlowDoubleClick slow(20'000);
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(runUntil([&] { return !host.restaurant().current()->orderingPaused; }, kPatience));
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
    QTest::qWait(200);
    EXPECT_TRUE(ui.openDialogs().empty()) << "no question to pause again";
    EXPECT_FALSE(host.restaurant().current()->orderingPaused);
}

} // namespace
} // namespace ostrel
