/*
 * Checks what changing an order line or a whole order does to statuses, time stamps, dish stock,
 * events and the activity log. A test stores its order directly, empties `events()` of what the
 * setup caused, acts through the floor service and compares what is left. Portions return to the
 * dish when a live line is rejected or cancelled and are taken again when it is revived. Staff
 * acting on something that has changed or gone get a RefusedAction, while kitchen moves that do
 * not apply are dropped silently. OrderLinesChanged reads as line id, old and new status, old and
 * new quantity.
 */
#include "core/refused_action.h"

#include "host/services/floor/floor_fixture.h"

#include <stdexcept>

namespace ostrel {
namespace {

using test::refusal;
using test::StoredLine;
using S = LineStatus;

const QString kTooFew = QStringLiteral("Not enough portions left of this dish");

// Table 1 with an open visit, a dish counting `stock` portions, and order "o1" of the given lines.
class LineStatusTest : public test::FloorFixture {
protected:
    std::int64_t table = addTable("T1");
    // Members are built in the order they are declared, and `openVisit` uses `table`, so this has
    // to stay below it.
    std::int64_t visit = openVisit(table);

    // Gives the new line ids in the order of `lines`. Storing takes no portions, so the dish still
    // has the stock given to `addItem`, whatever the lines hold. The order id is fixed, so a test
    // that needs several orders calls `storeOrder` itself.
    std::vector<std::int64_t> order(std::int64_t dish, std::vector<std::pair<std::int64_t, S>> lines)
    {
        std::vector<StoredLine> stored;
        for (const auto& [qty, status] : lines)
            stored.push_back({dish, qty, status});
        return storeOrder("o1", visit, table, stored, now);
    }
    void setStatus(std::int64_t lineId, S status, LineMove move = {})
    {
        test::runTask(floor.setLineStatus(lineId, status, move));
    }
    void setOrder(S target, S lastSeen, std::optional<QString> reason = std::nullopt)
    {
        test::runTask(floor.setOrderStatus(QStringLiteral("o1"), target, lastSeen, reason));
    }
};

TEST_F(LineStatusTest, TheKitchenOnlyMovesLiveLinesForward)
{
    const auto dish = addItem("Dumplings", 1000);
    const auto ids = order(dish, {{1, S::pending}, {1, S::served}, {1, S::rejected}});
    events();
    // None of these moves takes a live line forward: served to ready goes back, a rejected line is
    // not live, and pending to pending stands still.
    setStatus(ids[1], S::ready, {.byKitchen = true});
    setStatus(ids[2], S::ready, {.byKitchen = true});
    setStatus(ids[0], S::pending, {.byKitchen = true});
    setStatus(999, S::ready, {.byKitchen = true}); // a line that is gone: nothing, no error
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(test::runTask(activity.day(now)).empty());

    setStatus(ids[0], S::preparing, {.byKitchen = true}); // skips accepted
    EXPECT_EQ(line(ids[0]).status, S::preparing);
    EXPECT_EQ(events(), (std::vector<std::string>{"TableChanged 1",
                                              "OrderLinesChanged o1 1:pending>preparing 1>1"}));
    const auto entries = logged("line_preparing");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].source, QStringLiteral("kitchen"));
    EXPECT_EQ(entries[0].details, QStringLiteral("Бууз")) << "named in the default language";
    EXPECT_EQ(entries[0].table, QStringLiteral("T1"));
}

TEST_F(LineStatusTest, ALateTapFromAStaleScreenIsRefusedAndChangesNothing)
{
    const auto ids = order(addItem("Dumplings", 1000), {{1, S::accepted}});
    events();
    const QString movedOn = QStringLiteral("This order has already moved on");
    // `from` and `lastSeen` carry the status the screen showed. The line is already accepted, so
    // pending no longer matches; a single line, a whole order and a rejection are all held to
    // this.
    EXPECT_EQ(refusal<RefusedAction>([&] { setStatus(ids[0], S::ready, {.from = S::pending}); }), movedOn);
    EXPECT_EQ(refusal<RefusedAction>([&] { setOrder(S::served, S::pending); }), movedOn);
    EXPECT_EQ(refusal<RefusedAction>([&] { setOrder(S::rejected, S::pending, QStringLiteral("No soup")); }), movedOn);
    EXPECT_EQ(line(ids[0]).status, S::accepted);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(test::runTask(activity.day(now)).empty());
}

TEST_F(LineStatusTest, StaffSettingTheSameStatusStampAgainWithoutALineChange)
{
    const auto ids = order(addItem("Dumplings", 1000), {{1, S::ready}});
    events();
    // Staff may repeat a status: the time is stamped and the act logged, but no OrderLinesChanged
    // goes out because the line did not move.
    setStatus(ids[0], S::ready);
    EXPECT_EQ(line(ids[0]).readyAt, now);
    EXPECT_EQ(events(), std::vector<std::string>{"TableChanged 1"});
    EXPECT_EQ(logged("line_ready").size(), 1u);

    now = now.addSecs(60);
    setStatus(ids[0], S::served);
    setStatus(ids[0], S::preparing); // moved back: both times stay
    const OrderLine back = line(ids[0]);
    EXPECT_EQ(back.readyAt, now.addSecs(-60));
    EXPECT_EQ(back.servedAt, now);
}

TEST_F(LineStatusTest, ReviveTakesPortionsOnlyWhenTheStockAllows)
{
    const auto dish = addItem("Dumplings", 1000, 2);
    const auto ids = order(dish, {{3, S::rejected}});
    events();
    // Reviving a refused line takes its 3 portions again. Only 2 are left, so the call is refused
    // and line, stock and events stay as they were.
    EXPECT_EQ(refusal<RefusedAction>([&] { setStatus(ids[0], S::pending); }), kTooFew);
    EXPECT_EQ(line(ids[0]).status, S::rejected);
    EXPECT_EQ(item(dish).stock, 2);
    EXPECT_TRUE(events().empty());

    onDb([=](Connection& c) { updateRows(c, ItemsCompanion().set<&MenuItem::stock>(3), "id = ?", {dish}); });
    // Read after the direct stock write, so `version + 1` stands for the revival alone. Taking 3
    // from 3 leaves 0 and marks the dish sold out; cancelling brings the 3 back and clears the
    // mark.
    const std::int64_t version = menuVersion();
    setStatus(ids[0], S::pending);
    EXPECT_EQ(item(dish).stock, 0);
    EXPECT_TRUE(item(dish).soldOut);
    EXPECT_EQ(events(), (std::vector<std::string>{menuChangedTo(version + 1), "TableChanged 1",
                                              "OrderLinesChanged o1 1:rejected>pending 3>3"}));

    setStatus(ids[0], S::cancelled); // back out again: the portions return
    EXPECT_EQ(item(dish).stock, 3);
    EXPECT_FALSE(item(dish).soldOut);
    setStatus(ids[0], S::rejected); // refused to refused: stock untouched
    EXPECT_EQ(item(dish).stock, 3);
}

TEST_F(LineStatusTest, CancellingGivesPortionsBackAndKeepsAHandSetMark)
{
    struct Case {
        std::int64_t stock;
        bool soldOut;
        std::int64_t stockAfter;
        bool soldOutAfter;
    };
    // Two portions return in each case. At stock 0 the mark goes once there are 0 + 2 = 2 again.
    // At stock 5 the mark cannot come from running out, so it counts as set by hand and stays at
    // 7.
    for (const Case& c : {Case{0, true, 2, false}, Case{5, true, 7, true}, Case{5, false, 7, false}}) {
        const auto dish = addItem("Dumplings", 1000, c.stock, c.soldOut);
        // Each round needs an order of its own, so the dish id doubles as the order id. The
        // temporary bytes behind `constData()` last to the end of the full expression, which
        // covers the call.
        const auto ids = storeOrder(QString::number(dish).toUtf8().constData(), visit, table, {{dish, 2, S::preparing}}, now);
        setStatus(ids[0], S::cancelled);
        EXPECT_EQ(item(dish).stock, c.stockAfter) << c.stock;
        EXPECT_EQ(item(dish).soldOut, c.soldOutAfter) << c.stock;
    }
}

TEST_F(LineStatusTest, StaffActingOnALineOrOrderThatIsGoneAreRefused)
{
    const QString lineGone = QStringLiteral("This dish is no longer on the order");
    // The same missing id that the kitchen's call ignores is refused here, since `byKitchen` is
    // not set.
    EXPECT_EQ(refusal<RefusedAction>([&] { setStatus(999, S::ready); }), lineGone);
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.setLineQty(999, 2)); }), lineGone);
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.setLineFree(999, QStringLiteral("x"))); }), lineGone);
    EXPECT_EQ(refusal<RefusedAction>([&] { setOrder(S::ready, S::pending); }),
              QStringLiteral("This order no longer exists"));
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(test::runTask(activity.day(now)).empty());
}

TEST_F(LineStatusTest, AWholeOrderMovesItsEarlierLiveLines)
{
    const auto ids = order(addItem("Dumplings", 1000), {{1, S::pending}, {1, S::served}, {2, S::cancelled}});
    events();
    // Only live lines behind the target move: pending becomes ready, served is not pulled back and
    // cancelled stays out. Pending is accepted as last seen although another line is already
    // served.
    setOrder(S::ready, S::pending);
    EXPECT_EQ(line(ids[0]).status, S::ready);
    EXPECT_EQ(line(ids[0]).readyAt, now);
    EXPECT_EQ(line(ids[1]).status, S::served);
    EXPECT_EQ(line(ids[2]).status, S::cancelled);
    EXPECT_EQ(events(), (std::vector<std::string>{"TableChanged 1", "OrderStatusChanged",
                                              "OrderLinesChanged o1 1:pending>ready 1>1"}));
    const auto entries = logged("order_ready");
    ASSERT_EQ(entries.size(), 1u);
    // The log lists the cancelled line as well: 1 + 1 + 2 portions at 1,000 make 4,000.
    EXPECT_EQ(entries[0].details, QStringLiteral("1× Бууз, 1× Бууз, 2× Бууз · 4,000₮"));

    setOrder(S::pending, S::ready); // nothing earlier than pending: no line moves
    EXPECT_EQ(events(), (std::vector<std::string>{"TableChanged 1", "OrderStatusChanged"}));
    EXPECT_EQ(logged("order_pending").size(), 1u);
}

TEST_F(LineStatusTest, RejectingAnOrderTakesEveryLiveLineAndGivesThePortionsBack)
{
    const auto dish = addItem("Dumplings", 1000, 0, true);
    const auto ids = order(dish, {{1, S::pending}, {2, S::served}, {4, S::cancelled}});
    events();
    const std::int64_t version = menuVersion();
    // Unlike a forward move, a rejection takes the served line too. 1 + 2 = 3 portions return, and
    // the 4 of the cancelled line are not counted. The reason is stored as typed but trimmed in
    // the log.
    setOrder(S::rejected, S::pending, QStringLiteral(" out of flour "));
    EXPECT_EQ(line(ids[0]).status, S::rejected);
    EXPECT_EQ(line(ids[1]).status, S::rejected);
    EXPECT_EQ(line(ids[2]).status, S::cancelled);
    EXPECT_EQ(item(dish).stock, 3);
    EXPECT_FALSE(item(dish).soldOut);
    EXPECT_EQ(test::runTask(floor.order(QStringLiteral("o1")))->rejectReason, QStringLiteral(" out of flour "));
    EXPECT_EQ(events(), (std::vector<std::string>{menuChangedTo(version + 1), "TableChanged 1",
                                              "OrderStatusChanged",
                                              "OrderLinesChanged o1 1:pending>rejected 1>1,2:served>rejected 2>2"}));
    EXPECT_TRUE(logged("order_rejected")[0].details.endsWith(QStringLiteral(" · out of flour")));
}

TEST_F(LineStatusTest, QuantityChangesKeepTheStockInStep)
{
    const auto dish = addItem("Dumplings", 1000, 2);
    const auto ids = order(dish, {{2, S::accepted}, {5, S::pending}, {3, S::rejected}});
    events();
    // Only the difference is held against the stock: going from 2 to 5 needs 3 more, and 2 are
    // left. Lowering the other line from 5 to 2 gives 3 back, so the stock becomes 2 + 3 = 5.
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.setLineQty(ids[0], 5)); }), kTooFew);
    EXPECT_EQ(line(ids[0]).qty, 2);

    const std::int64_t version = menuVersion();
    test::runTask(floor.setLineQty(ids[1], 2));
    EXPECT_EQ(item(dish).stock, 5);
    EXPECT_EQ(events(), (std::vector<std::string>{menuChangedTo(version + 1), "TableChanged 1",
                                              "OrderLinesChanged o1 2:pending>pending 5>2"}));
    EXPECT_EQ(logged("change_qty")[0].details, QStringLiteral("Бууз → 2"));

    test::runTask(floor.setLineQty(ids[2], 7)); // a refused line: quantity only
    EXPECT_EQ(line(ids[2]).qty, 7);
    EXPECT_EQ(line(ids[2]).status, S::rejected);
    EXPECT_EQ(item(dish).stock, 5);
    events();

    test::runTask(floor.setLineQty(ids[1], 2, 42)); // the same quantity: no line change
    EXPECT_EQ(events(), std::vector<std::string>{"TableChanged 1"});
    EXPECT_EQ(logged("change_qty").back().staffId, 42);
}

TEST_F(LineStatusTest, QuantityZeroCancelsTheLineAndKeepsItsQuantity)
{
    const auto dish = addItem("Dumplings", 1000, 1);
    const auto ids = order(dish, {{2, S::preparing}});
    events();
    const std::int64_t version = menuVersion();
    // Zero cancels the line but leaves its 2 in place, and those 2 portions return: 1 + 2 = 3. A
    // negative quantity on the cancelled line returns nothing a second time.
    test::runTask(floor.setLineQty(ids[0], 0));
    EXPECT_EQ(line(ids[0]).status, S::cancelled);
    EXPECT_EQ(line(ids[0]).qty, 2);
    EXPECT_EQ(item(dish).stock, 3);
    EXPECT_EQ(events(), (std::vector<std::string>{menuChangedTo(version + 1), "TableChanged 1",
                                              "OrderLinesChanged o1 1:preparing>cancelled 2>2"}));
    EXPECT_EQ(logged("remove_item")[0].details, QStringLiteral("Бууз"));

    test::runTask(floor.setLineQty(ids[0], -1)); // already cancelled: nothing moves
    EXPECT_EQ(item(dish).stock, 3);
    EXPECT_EQ(events(), std::vector<std::string>{"TableChanged 1"});
}

TEST_F(LineStatusTest, FreeLinesNeedAReason)
{
    const auto ids = order(addItem("Dumplings", 1000), {{1, S::served}});
    events();
    // A blank reason counts as bad input and throws std::invalid_argument, not RefusedAction.
    // Passing `std::nullopt` later charges the line again. Neither change touches status or
    // quantity, so only TableChanged goes out.
    EXPECT_EQ(refusal<std::invalid_argument>([&] { test::runTask(floor.setLineFree(ids[0], QStringLiteral("   "))); }),
              QStringLiteral("Enter a reason"));
    test::runTask(floor.setLineFree(ids[0], QStringLiteral(" birthday ")));
    EXPECT_EQ(line(ids[0]).freeReason, QStringLiteral("birthday"));
    EXPECT_EQ(logged("line_free")[0].details, QStringLiteral("Бууз · birthday"));
    test::runTask(floor.setLineFree(ids[0], std::nullopt, 7));
    EXPECT_EQ(line(ids[0]).freeReason, std::nullopt);
    EXPECT_EQ(logged("line_charged")[0].staffId, 7);
    EXPECT_EQ(events(), (std::vector<std::string>{"TableChanged 1", "TableChanged 1"}));
}

// "Remove item?", "Quantity" and "Why is it free?" act only on the line as they showed it.
TEST_F(LineStatusTest, AQuestionOnALineActsOnlyWhileTheLineIsAsItShowedIt)
{
    const auto ids = order(addItem("Dumplings", 1000, 9), {{2, S::accepted}});
    const LineSeen shown{2, S::accepted, false};
    const QString movedOn = QStringLiteral("This order has already moved on");
    // Each stale view differs from the line in just one field: quantity, status, or whether it is
    // free. One mismatch is enough for a refusal.
    for (const LineSeen stale : {LineSeen{3, S::accepted, false}, LineSeen{2, S::pending, false}, LineSeen{2, S::accepted, true}}) {
        EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.setLineQty(ids[0], 0, 7, stale)); }), movedOn);
        EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.setLineFree(ids[0], QStringLiteral("x"), 7, stale)); }),
                  movedOn);
    }
    EXPECT_EQ(line(ids[0]).status, S::accepted);
    EXPECT_EQ(line(ids[0]).freeReason, std::nullopt);
    events();

    test::runTask(floor.setLineFree(ids[0], QStringLiteral("slow"), 7, shown));
    EXPECT_EQ(line(ids[0]).freeReason, QStringLiteral("slow"));
    // Freeing the line changed it, so `shown` no longer fits and the view passed here has to say
    // that it is free.
    test::runTask(floor.setLineQty(ids[0], 0, 7, LineSeen{2, S::accepted, true}));
    EXPECT_EQ(line(ids[0]).status, S::cancelled);
}

} // namespace
} // namespace ostrel
