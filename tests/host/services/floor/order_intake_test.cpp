#include "host/services/floor/floor_fixture.h"

namespace ostrel {
namespace {

using test::phoneRefusal;

OrderRequestLine ask(std::int64_t itemId, std::int64_t qty, std::optional<std::int64_t> price = std::nullopt)
{
    return {.itemId = itemId, .qty = qty, .price = price};
}

OrderRequest request(const char* id, std::vector<OrderRequestLine> lines)
{
    return {.id = QString::fromUtf8(id), .lines = std::move(lines)};
}

// Table T1 and a menu of tea (500) and pie (800, 5 portions counted), on a Friday evening.
class OrderIntakeTest : public test::FloorFixture {
protected:
    std::int64_t table = addTable("T1");
    std::int64_t tea = addItem("Tea", 500);
    std::int64_t pie = addItem("Pie", 800, 5);

    Order submit(std::int64_t at, OrderRequest r, OrderSubmission options = {})
    {
        return test::runTask(floor.submitOrder(at, std::move(r), std::move(options)));
    }
    std::string refused(std::int64_t at, const OrderRequest& r, OrderSubmission options = {})
    {
        return phoneRefusal([&] { submit(at, r, options); });
    }
    std::vector<OrderRow> orderRows()
    {
        return onDb([](Connection& c) { return selectRows<OrderRow>(c, "ORDER BY rowid"); });
    }
    void pause(bool paused, const char* message = "")
    {
        RestaurantSettings s = test::runTask(settings.restaurant());
        s.orderingPaused = paused;
        s.orderingPausedMessage = QString::fromUtf8(message);
        test::runTask(settings.saveRestaurant(s));
    }
    std::vector<std::int64_t> guestNumbers()
    {
        std::vector<std::int64_t> out;
        for (const OrderRow& row : orderRows())
            out.push_back(row.guestNo);
        return out;
    }
};

TEST_F(OrderIntakeTest, APhoneOrderIsStoredOnANewVisitAndAnnounced)
{
    OrderRequest r = request("o1", {ask(tea, 2, 500), ask(pie, 1)});
    r.note = QStringLiteral("  ") + QString(210, u'n');
    r.lines[0].note = QStringLiteral(" hot ");
    events();
    const std::int64_t version = menuVersion();
    const Order order = submit(table, r, {.guestName = QStringLiteral("  Ану  "), .phone = QString(80, u'p')});

    EXPECT_EQ(order.id, QStringLiteral("o1"));
    EXPECT_EQ(order.tableId, table);
    EXPECT_EQ(order.tableLabel, QStringLiteral("T1"));
    EXPECT_EQ(order.createdAt, now);
    EXPECT_EQ(order.source, QStringLiteral("table"));
    EXPECT_EQ(order.note, QString(200, u'n'));
    EXPECT_EQ(order.guestNo, 1);
    EXPECT_EQ(order.guestName, QStringLiteral("Ану"));
    ASSERT_EQ(order.lines.size(), 2u);
    EXPECT_EQ(order.lines[0].name.of(QStringLiteral("mn")), QStringLiteral("Хоол Tea"));
    EXPECT_EQ(order.lines[0].unitPrice, 500);
    EXPECT_EQ(order.lines[0].note, QStringLiteral("hot"));
    EXPECT_EQ(order.lines[1].status, LineStatus::pending);
    EXPECT_EQ(orderRows().front().phone, QString(64, u'p'));
    EXPECT_EQ(test::runTask(floor.order(QStringLiteral("o1")))->toJson(), order.toJson());

    const auto visits = onDb([](Connection& c) { return selectRows<Visit>(c); });
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].id, order.visitId);
    EXPECT_EQ(visits[0].openedAt, now);
    EXPECT_EQ(visits[0].guests, std::nullopt);

    EXPECT_EQ(item(pie).stock, 4);
    EXPECT_EQ(events(), (std::vector<std::string>{menuChangedTo(version + 1), "TableChanged 1", "StaffAlert order T1",
                                                  "OrderPlaced o1"}));
    const auto entries = logged("order");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].byGuest);
    EXPECT_EQ(entries[0].table, QStringLiteral("T1"));
    EXPECT_EQ(entries[0].details, QStringLiteral("2× Хоол Tea, 1× Хоол Pie · 1,800₮"));
}

TEST_F(OrderIntakeTest, RefusalsComeInTheirOrderAndWriteNothing)
{
    // One request that breaks every rule; each step mends the rule just reported.
    const std::int64_t hidden = addItem("Hidden", 100);
    const std::int64_t gone = addItem("Gone", 100, std::nullopt, true);
    const std::int64_t rested = addItem("Rested", 100);
    const std::int64_t noodles = addItem("Noodles", 100);
    onDb([=](Connection& c) {
        updateRows(c, ItemsCompanion().set<&MenuItem::visible>(false), "id = ?", {hidden});
        updateRows(c, ItemsCompanion().set<&MenuItem::offDate>(QStringLiteral("2026-03-06")), "id = ?", {rested});
        updateRows(c, CategoriesCompanion().set<&CategoryRow::availableFrom>(660).set<&CategoryRow::availableTo>(840),
                   "id = (SELECT category_id FROM items WHERE id = ?)", {noodles});
    });
    const auto group = test::runTask(menu.saveModifierGroup(
        {.name = LText::single(QStringLiteral("en"), QStringLiteral("Size")), .minSelect = 1, .maxSelect = 1,
         .options = {{.name = LText::single(QStringLiteral("en"), QStringLiteral("Large")), .priceDelta = 300}}}));
    MenuItem dumplings{.categoryId = item(tea).categoryId, .name = LText::single(QStringLiteral("en"), QStringLiteral("Dumplings")),
                       .price = 1000, .modifierGroupIds = {group}};
    const std::int64_t dumplingsId = test::runTask(menu.saveItem(dumplings));
    const std::int64_t large = test::runTask(menu.snapshot()).modifierGroups.front().options.front().id;
    const auto closed = openVisit(addTable("T2"));
    closeVisit(closed, now);
    archive(table);
    pause(true, "Kitchen closed");
    events();

    OrderRequest r = request("", {});
    r.visitId = closed;
    const auto step = [&](const std::string& expected, const std::function<void()>& mend) {
        EXPECT_EQ(refused(table, r), expected);
        mend();
    };
    step("bad_request: Invalid order", [&] { r.id = QString(101, u'x'); });
    step("bad_request: Invalid order", [&] { r.id = QStringLiteral("order-1\x1B[2J"); });
    step("bad_request: Invalid order", [&] { r.id = QString(100, u'x'); });
    step("ordering_paused: Kitchen closed", [&] { pause(true); });
    step("ordering_paused: Ordering is paused", [&] { pause(false); });
    step("bad_request: The order has no items", [&] { r.lines.assign(61, ask(tea, 1)); });
    step("bad_request: Too many dishes in one order", [&] { r.lines = {ask(hidden, 0)}; });
    step("no_table: This table no longer exists", [&] {
        onDb([id = table](Connection& c) {
            updateRows(c, DiningTablesCompanion().set<&DiningTableRow::archived>(false), "id = ?", {id});
        });
    });
    step("stale_visit: This visit is closed", [&] { r.visitId = 999; });
    step("unknown_item: Item " + std::to_string(hidden) + " is not on the menu", [&] { r.lines[0].itemId = gone; });
    step("sold_out: Gone", [&] { r.lines[0].itemId = rested; });
    step("not_available: Rested is not available today", [&] { r.lines[0].itemId = noodles; });
    step("not_available: Noodles is not served now", [&] { r.lines = {ask(pie, 0), ask(pie, 6)}; });
    step("sold_out: Only 5 left: Pie", [&] { r.lines = {ask(pie, 0)}; });
    step("bad_request: Quantity must be 1–99", [&] { r.lines = {ask(dumplingsId, 1)}; });
    step("invalid_options: Dumplings: Choose the required options", [&] {
        r.lines[0].optionIds = {large};
        r.lines[0].price = 1000;
    });
    step("price_changed: The price of a dish changed", [&] { r.lines[0].price = 1300; });

    EXPECT_TRUE(orderRows().empty());
    EXPECT_EQ(onDb([](Connection& c) { return selectRows<Visit>(c); }).size(), 1u);
    EXPECT_TRUE(logged("order").empty());
    for (const std::string& e : events())
        EXPECT_EQ(e.rfind("MenuChanged", 0), 0u) << e; // only the settings saves
    const Order order = submit(table, r);
    EXPECT_EQ(order.lines[0].unitPrice, 1300);
    // Built from what was written, with the option, as a read of the stored order gives it.
    EXPECT_EQ(test::runTask(floor.order(order.id))->toJson(), order.toJson());
}

TEST_F(OrderIntakeTest, ResendingGivesTheStoredOrderBackWithoutASecondAnnouncement)
{
    const Order first = submit(table, request("o1", {ask(pie, 2)}), {.phone = QStringLiteral("phone-a")});
    events();
    pause(true);
    onDb([id = pie](Connection& c) { updateRows(c, ItemsCompanion().set<&MenuItem::price>(900), "id = ?", {id}); });
    events();
    const Order again = submit(table, request("o1", {ask(tea, 1, 1)}), {.phone = QStringLiteral("phone-a")});
    EXPECT_EQ(again.toJson(), first.toJson());
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(logged("order").size(), 1u);
    EXPECT_EQ(item(pie).stock, 3);
    EXPECT_EQ(orderRows().size(), 1u);
}

TEST_F(OrderIntakeTest, AStoredIdAnswersOnlyItsOwnTableGroupAndSource)
{
    const auto neighbour = addTable("T2");
    const auto stranger = addTable("T3");
    join(neighbour, table);
    submit(table, request("o1", {ask(tea, 1)}));
    EXPECT_EQ(submit(neighbour, request("o1", {ask(tea, 1)})).tableId, table) << "same group";
    EXPECT_EQ(refused(stranger, request("o1", {ask(tea, 1)})), "bad_request: Invalid order");
    EXPECT_EQ(refused(table, request("o1", {ask(tea, 1)}), {.source = OrderSource::staff}), "bad_request: Invalid order");
    // A phone cannot take the id a gift will be placed under.
    EXPECT_EQ(refused(stranger, request("gift-g1", {ask(tea, 1)})), "bad_request: Invalid order");
    EXPECT_EQ(refused(stranger, request("gift-g1", {ask(tea, 1)}), {.source = OrderSource::staff}),
              "bad_request: Invalid order");
    EXPECT_EQ(orderRows().size(), 1u);
}

TEST_F(OrderIntakeTest, AStoredOrderComesBackToItsPhoneWhereverItsPartySits)
{
    const auto moved = addTable("T2");
    const OrderSubmission phoneA{.phone = QStringLiteral("phone-a")};
    const Order first = submit(table, request("o1", {ask(tea, 1)}), phoneA);
    test::runTask(floor.moveTable(table, moved));
    events();

    const Order again = submit(table, request("o1", {ask(tea, 1)}), phoneA);
    EXPECT_EQ(again.tableId, moved);
    EXPECT_EQ(again.visitId, first.visitId);
    EXPECT_EQ(refused(table, request("o1", {ask(tea, 1)}), {.phone = QStringLiteral("phone-b")}), "bad_request: Invalid order");
    EXPECT_EQ(refused(table, request("o1", {ask(tea, 1)})), "bad_request: Invalid order");
    EXPECT_EQ(refused(table, request("o1", {ask(tea, 1)}), {.phone = QStringLiteral("phone-a"), .source = OrderSource::staff}),
              "bad_request: Invalid order");
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(orderRows().size(), 1u);
}

TEST_F(OrderIntakeTest, EachPhoneIsOneGuestOfTheVisit)
{
    const auto phone = [](const char* id, const char* name = "") {
        return OrderSubmission{.guestName = QString::fromUtf8(name), .phone = QString::fromUtf8(id)};
    };
    submit(table, request("a1", {ask(tea, 1)}), phone("phone-a"));
    submit(table, request("b1", {ask(tea, 1)}), phone("phone-b", "Bat"));
    submit(table, request("a2", {ask(tea, 1)}), phone("phone-a", "Ану"));
    submit(table, request("s1", {ask(tea, 1)}), {.guestName = QStringLiteral("Staff"), .phone = QStringLiteral("phone-a"),
                                                 .source = OrderSource::staff});
    submit(table, request("n1", {ask(tea, 1)}));
    EXPECT_EQ(guestNumbers(), (std::vector<std::int64_t>{1, 2, 1, 0, 0}));
    const auto rows = orderRows();
    EXPECT_EQ(rows[0].guestName, QStringLiteral("Ану")) << "a new name renames the phone's earlier orders";
    EXPECT_EQ(rows[1].guestName, QStringLiteral("Bat"));
    EXPECT_EQ(rows[3].guestName, QString());

    const auto visit = rows[0].visitId;
    closeVisit(visit, now);
    submit(table, request("b2", {ask(tea, 1)}), phone("phone-b"));
    EXPECT_EQ(orderRows().back().guestNo, 1) << "numbers start again at the next visit";
}

TEST_F(OrderIntakeTest, StaffOrdersIgnoreThePauseHoursAndLineLimit)
{
    pause(true);
    const std::int64_t noodles = addItem("Noodles", 100);
    onDb([=](Connection& c) {
        updateRows(c, CategoriesCompanion().set<&CategoryRow::availableFrom>(660).set<&CategoryRow::availableTo>(840),
                   "id = (SELECT category_id FROM items WHERE id = ?)", {noodles});
    });
    std::vector<OrderRequestLine> many(60, ask(tea, 1));
    many.push_back(ask(noodles, 1));
    events();
    const Order order = submit(table, request("s1", many), {.source = OrderSource::staff, .staffId = 42});
    EXPECT_EQ(order.lines.size(), 61u);
    EXPECT_EQ(order.source, QStringLiteral("staff"));
    const auto entries = logged("staff_order");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].staffId, 42);
    EXPECT_FALSE(entries[0].byGuest);
    EXPECT_EQ(events(), (std::vector<std::string>{"TableChanged 1", "StaffAlert order T1", "OrderPlaced s1"}));
    EXPECT_EQ(refused(table, request("g1", {ask(tea, 1)}), {.source = OrderSource::gift}),
              "ordering_paused: Ordering is paused");
    activity.setCurrentStaffId(7);
    submit(table, request("s2", {ask(tea, 1)}), {.source = OrderSource::staff});
    EXPECT_EQ(logged("staff_order").back().staffId, 7) << "without a member named, the one signed in";

    pause(false);
    EXPECT_EQ(submit(table, request("p1", std::vector<OrderRequestLine>(60, ask(tea, 1)))).lines.size(), 60u);
}

TEST_F(OrderIntakeTest, AGiftIsChargedToTheSenderAtWhatWasPaid)
{
    const auto receiver = addTable("T2");
    onDb([receiver, at = now](Connection& c) {
        insertRow(c, GiftsCompanion()
                         .set<&GiftRow::id>(QStringLiteral("g1"))
                         .set<&GiftRow::fromTableId>(1)
                         .set<&GiftRow::toTableId>(receiver)
                         .set<&GiftRow::line>(QStringLiteral("{}"))
                         .set<&GiftRow::itemName>(LText::single(QStringLiteral("en"), QStringLiteral("Pie")))
                         .set<&GiftRow::qty>(2)
                         .set<&GiftRow::total>(1400)
                         .set<&GiftRow::status>(GiftStatus::pending)
                         .set<&GiftRow::createdAt>(at));
    });
    events();
    // Between two seconds: the order given back has the stored whole second, as a read gives it.
    now = now.addMSecs(750);
    const Order order = submit(table, request("gift-g1", {ask(pie, 2, 800)}),
                               {.deliverTo = receiver, .source = OrderSource::gift});
    EXPECT_EQ(order.lines[0].unitPrice, 700);
    EXPECT_EQ(order.deliverToLabel, QStringLiteral("T2"));
    EXPECT_EQ(order.guestNo, 0);
    EXPECT_EQ(test::runTask(floor.order(order.id))->toJson(), order.toJson());
    EXPECT_TRUE(test::runTask(activity.day(now)).empty());
    const auto heard = events();
    EXPECT_EQ(std::vector<std::string>(heard.begin() + 1, heard.end()),
              (std::vector<std::string>{"TableChanged 1", "StaffAlert order T1 gift", "OrderPlaced gift-g1"}));

    // Without a gift to match, the menu's price holds.
    EXPECT_EQ(refused(table, request("gift-g2", {ask(pie, 1, 700)}), {.source = OrderSource::gift}),
              "price_changed: The price of a dish changed");
}

TEST_F(OrderIntakeTest, AJoinedTableOrdersOnTheMainTablesVisit)
{
    const auto joined = addTable("T2");
    join(joined, table);
    const auto visit = openVisit(table);
    events();
    const Order order = submit(joined, request("o1", {ask(tea, 1)}));
    EXPECT_EQ(order.tableId, joined);
    EXPECT_EQ(order.visitId, visit);
    EXPECT_EQ(events(), (std::vector<std::string>{"TableChanged 2", "StaffAlert order T2", "OrderPlaced o1"}));
    EXPECT_EQ(submit(table, request("o2", {ask(tea, 1)})).visitId, visit);
}

TEST_F(OrderIntakeTest, TheLastPortionsGoToOneOrderAndMarkTheDishSoldOut)
{
    const std::int64_t version = menuVersion();
    submit(table, request("o1", {ask(pie, 3)}));
    EXPECT_EQ(menuVersion(), version + 1);
    auto first = floor.submitOrder(table, request("o2", {ask(pie, 2)}));
    auto second = floor.submitOrder(table, request("o3", {ask(pie, 1)}));
    auto copy = floor.submitOrder(table, request("o2", {ask(pie, 2)}));
    EXPECT_EQ(test::runTask(std::move(first)).id, QStringLiteral("o2"));
    EXPECT_EQ(phoneRefusal([&] { test::runTask(std::move(second)); }), "sold_out: Pie");
    EXPECT_EQ(test::runTask(std::move(copy)).lines[0].qty, 2);
    EXPECT_EQ(item(pie).stock, 0);
    EXPECT_TRUE(item(pie).soldOut);
    EXPECT_EQ(orderRows().size(), 2u);
    EXPECT_EQ(menuVersion(), version + 2);
    std::size_t placed = 0;
    for (const std::string& e : events())
        placed += e.rfind("OrderPlaced", 0) == 0;
    EXPECT_EQ(placed, 2u);
}

TEST_F(OrderIntakeTest, TheVersionRaiseForTakenPortionsCommitsWithTheOrder)
{
    // A write inside the order's transaction that fails: the raise itself, or the entry after it.
    const std::vector<std::string> failures{
        "CREATE TRIGGER fail BEFORE INSERT ON settings WHEN NEW.key = 'menuVersion' BEGIN SELECT RAISE(ABORT, 'disk "
        "full'); END",
        "CREATE TRIGGER fail BEFORE INSERT ON audit_log BEGIN SELECT RAISE(ABORT, 'disk full'); END"};
    const std::int64_t version = menuVersion();
    events();
    for (const std::string& failure : failures) {
        SCOPED_TRACE(failure);
        onDb([&](Connection& c) { c.execute(failure); });
        EXPECT_ANY_THROW(submit(table, request("o1", {ask(pie, 2)})));
        onDb([](Connection& c) { c.execute("DROP TRIGGER fail"); });
        EXPECT_TRUE(orderRows().empty());
        EXPECT_EQ(item(pie).stock, 5);
        EXPECT_EQ(menuVersion(), version);
        EXPECT_EQ(events(), std::vector<std::string>{});
    }
    submit(table, request("o1", {ask(pie, 2)}));
    EXPECT_EQ(menuVersion(), version + 1);
    EXPECT_EQ(events().front(), menuChangedTo(version + 1));
}

} // namespace
} // namespace ostrel
