/*
 * Checks the live views of open orders, the floor overview and single tables: that they show the
 * truth, and how few rows they read to do so. A subscription's callback puts what it hears into a
 * local, and `runUntil` waits until that local holds the expected state. `RowReads` counts rows
 * through SQLite's trace hook, to show that a change to one order reads that order alone. The last
 * test makes random changes and compares the views with fresh whole reads.
 */
#include "host/services/floor/floor_fixture.h"

#include <sqlite3.h>

#include <map>
#include <random>
#include <regex>
#include <set>

namespace ostrel {
namespace {

using S = LineStatus;

// What the worker's queries gave back: rows by table, and the orders those rows belong to.
struct RowReads {
    std::map<std::string, int> rows;
    std::set<std::string> orders;

    // SQLite calls this for each row a statement returns, with the registered context pointer and
    // the running statement. The row is booked to the first name after FROM, with or without an
    // opening quote, so a joined row counts for its first table only. A statement without FROM is
    // not counted.
    static int count(unsigned, void* self, void* statement, void*)
    {
        auto* reads = static_cast<RowReads*>(self);
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        static const std::regex from(R"(FROM "?(\w+))");
        std::cmatch match;
        const char* sql = sqlite3_sql(stmt);
        if (!std::regex_search(sql, match, from))
            return 0;
        const std::string table = match[1];
        ++reads->rows[table];
        const char* orderColumn = table == "orders" ? "id" : table == "order_lines" ? "order_id" : nullptr;
        // Only a result that carries the order id column adds to `orders`; a row of another shape
        // is still counted in `rows`. For other tables `orderColumn` is null and the loop does not
        // start.
        for (int column = 0; orderColumn && column < sqlite3_column_count(stmt); ++column)
            if (std::string_view(sqlite3_column_name(stmt, column)) == orderColumn)
                reads->orders.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
        return 0;
    }
};

class OpenViewsTest : public test::FloorFixture {
protected:
    std::int64_t dish = addItem("Dumplings", 1000);

    // Counts what the worker reads while `during` runs.
    template <typename Fn>
    RowReads readsDuring(Fn during)
    {
        RowReads reads;
        // The hook holds the address of `reads`, so it has to come off before this function
        // returns. An ASSERT that fails inside the `during` lambda leaves only that lambda, so the
        // removal still runs.
        onDb([&reads](Connection& c) { sqlite3_trace_v2(c.handle(), SQLITE_TRACE_ROW, &RowReads::count, &reads); });
        during();
        onDb([](Connection& c) { sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr); });
        return reads;
    }

    // Four seated tables with five orders of three lines each.
    void seatFourTables()
    {
        for (int t = 1; t <= 4; ++t) {
            const std::string label = "T" + std::to_string(t);
            const auto table = addTable(label.c_str());
            const auto visit = openVisit(table);
            for (int o = 1; o <= 5; ++o) {
                const std::string id = label + "-" + std::to_string(o);
                // One order holds 1 + 2 + 1 portions. The quantities matter: `setStatus` picks
                // lines by `qty = 1`, so it changes the first and third and leaves the ready one.
                // The added seconds give the orders of a table distinct times.
                storeOrder(id.c_str(), visit, table, {{dish, 1, S::pending}, {dish, 2, S::ready}, {dish, 1, S::served}},
                           now.addSecs(o));
            }
        }
    }

    void setStatus(const char* orderId, S status)
    {
        // Writes the rows directly, past the floor service and its status and stock rules, so the
        // views have only the database change to go by.
        onDb([=](Connection& c) {
            updateRows(c, OrderLinesCompanion().set<&OrderLine::status>(status), "order_id = ? AND qty = 1",
                       {std::string(orderId)});
        });
    }
};

TEST_F(OpenViewsTest, AChangeOfOneOrderReadsOnlyThatOrdersRows)
{
    seatFourTables();
    const auto lineStatus = [](const Order& order) { return order.lines.front().status; };

    std::optional<std::vector<Order>> open;
    auto watchingOrders = floor.watchOpenOrders().listen([&](const std::vector<Order>& v) { open = v; });
    // 4 tables by 5 orders. Waiting for the full first list keeps its rows out of the count that
    // follows.
    ASSERT_TRUE(test::runUntil([&] { return open && open->size() == 20; }));
    const RowReads forOrders = readsDuring([&] {
        setStatus("T2-3", S::preparing);
        ASSERT_TRUE(test::runUntil([&] {
            return std::ranges::any_of(*open, [&](const Order& o) { return o.id == QStringLiteral("T2-3") && lineStatus(o) == S::preparing; });
        }));
    });
    EXPECT_EQ(forOrders.orders, std::set<std::string>{"T2-3"});
    // One view reads 4 line rows and 2 order rows for a change to an order of three lines. The
    // shares add up as more views watch: 8 and 4 for two, 12 and 6 for three.
    EXPECT_EQ(forOrders.rows, (std::map<std::string, int>{{"order_lines", 4}, {"orders", 2}}));

    std::optional<std::vector<TableOverview>> overview;
    auto watchingFloor = floor.watchOverview().listen([&](const std::vector<TableOverview>& v) { overview = v; });
    ASSERT_TRUE(test::runUntil([&] { return overview.has_value(); }));
    const RowReads forFloor = readsDuring([&] {
        setStatus("T3-1", S::ready);
        ASSERT_TRUE(test::runUntil([&] { return (*overview)[2].orders[0].lines.front().status == S::ready; }));
    });
    EXPECT_EQ(forFloor.orders, std::set<std::string>{"T3-1"});
    // The open orders' own watch read the same order again meanwhile.
    EXPECT_EQ(forFloor.rows, (std::map<std::string, int>{{"order_lines", 8}, {"orders", 4}}));

    const std::int64_t t2 = (*overview)[1].table.id;
    // The outer optional is empty until the view first speaks; an empty inner one would mean that
    // there is no such table.
    std::optional<std::optional<TableOverview>> table;
    auto watchingTable = floor.watchTableOverview(t2).listen([&](const std::optional<TableOverview>& v) { table = v; });
    ASSERT_TRUE(test::runUntil([&] { return table && *table && (*table)->orders.size() == 5; }));
    const RowReads forTable = readsDuring([&] {
        setStatus("T2-4", S::ready);
        ASSERT_TRUE(test::runUntil([&] { return (**table).orders[3].lines.front().status == S::ready; }));
    });
    EXPECT_EQ(forTable.orders, std::set<std::string>{"T2-4"});
    EXPECT_EQ(forTable.rows, (std::map<std::string, int>{{"order_lines", 12}, {"orders", 6}}));
    // Another table's order costs the table's view only the look at which order its lines are of.
    const RowReads elsewhere = readsDuring([&] {
        setStatus("T4-2", S::ready);
        // Both wide views must have caught up before the counting stops, or the totals would
        // depend on timing.
        ASSERT_TRUE(test::runUntil([&] { return (*overview)[3].orders[1].lines.front().status == S::ready; }));
        ASSERT_TRUE(test::runUntil([&] { return std::ranges::all_of(*open, [&](const Order& o) { return o.id != QStringLiteral("T4-2") || lineStatus(o) == S::ready; }); }));
    });
    EXPECT_EQ(elsewhere.orders, std::set<std::string>{"T4-2"});
    // The two wide views read 4 line rows each and the T2 view reads 1, which makes 9. The order
    // rows are 2 + 2, so the T2 view reads none.
    EXPECT_EQ(elsewhere.rows, (std::map<std::string, int>{{"order_lines", 9}, {"orders", 4}}));
}

TEST_F(OpenViewsTest, AChangeTellsTheOrdersItTouchedAloneAtTheirPlaces)
{
    seatFourTables();
    std::vector<OpenOrdersChange> changes;
    auto watching = floor.watchOpenOrderChanges().listen([&](const OpenOrdersChange& change) { changes.push_back(change); });
    ASSERT_TRUE(test::runUntil([&] { return changes.size() == 1; }));
    EXPECT_TRUE(changes[0].whole);
    EXPECT_EQ(changes[0].placed.size(), 20u);

    // Looks up the order's place in a fresh whole read, which is the place a change has to report.
    // The id must be that of an open order.
    const auto placedAt = [&](const char* id) {
        const auto whole = test::runTask(floor.openOrders());
        const auto at = std::ranges::find(whole, QString::fromLatin1(id), &Order::id);
        return PlacedOrder{std::size_t(at - whole.begin()), *at};
    };
    setStatus("T2-3", S::preparing);
    ASSERT_TRUE(test::runUntil([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes[1], (OpenOrdersChange{.whole = false, .touched = {QStringLiteral("T2-3")}, .placed = {placedAt("T2-3")}}));

    const auto visit = onDb([](Connection& c) { return selectRows<Visit>(c, "WHERE closed_at IS NULL ORDER BY id LIMIT 1").front(); });
    storeOrder("newest", visit.id, visit.tableId, {{dish, 1, S::pending}}, now.addSecs(60));
    ASSERT_TRUE(test::runUntil([&] { return changes.size() == 3; }));
    EXPECT_EQ(changes[2], (OpenOrdersChange{.whole = false, .touched = {QStringLiteral("newest")}, .placed = {placedAt("newest")}}));
    // Open orders stand newest first, so the one 60 seconds on, later than the 1 to 5 of the
    // others, takes place 0.
    EXPECT_EQ(changes[2].placed[0].place, 0u);
}

TEST_F(OpenViewsTest, AWholeReadOfManyOpenOrdersLetsOtherJobsRunBetweenItsSlices)
{
    const auto table = addTable("T1");
    const auto visit = openVisit(table);
    // Two full slices and 50 more orders, so the whole read cannot end within two slices and
    // leaves gaps for other jobs.
    const std::size_t count = 2 * FloorService::kOpenOrdersSlice + 50;
    // Many orders of the same second, so that slices end inside a second.
    onDb([&](Connection& c) {
        c.transaction([&] {
            for (std::size_t n = 0; n < count; ++n)
                orderWrite(("o" + std::to_string(n)).c_str(), visit, table, {{dish, 1, S::pending}}, now.addSecs(std::int64_t(n % 7)))(c);
        });
    });

    // Orders queued behind the first slice run before the read ends, and what they change is followed.
    const auto followsBetweenSlices = [&](const auto& watch, const auto& whole, const char* late, const char* changed) {
        std::optional<decltype(whole())> seen;
        auto watching = watch().listen([&seen](const auto& value) { seen = value; });
        storeOrder(late, visit, table, {{dish, 2, S::pending}}, now.addSecs(3));
        // The late order is already stored while the watch still has no value, so the write got in
        // before the whole read was done. Its time, 3 seconds on, lies within the 0 to 6 of the
        // others, so it belongs inside the list and not at an end.
        EXPECT_FALSE(seen.has_value()) << late;
        setStatus(changed, S::ready);
        // `whole()` reads afresh at each look, so the view has to end up with both the late order
        // and the changed status, whichever slice had already passed them.
        ASSERT_TRUE(test::runUntil([&] { return seen && *seen == whole(); })) << late;
    };
    followsBetweenSlices([&] { return floor.watchOpenOrders(); }, [&] { return test::runTask(floor.openOrders()); }, "late", "o1");
    followsBetweenSlices([&] { return floor.watchOverview(); }, [&] { return test::runTask(floor.overview()); }, "later", "o2");
    EXPECT_EQ(test::runTask(floor.openOrders()).size(), count + 2);
}

TEST_F(OpenViewsTest, TheFloorOverviewCarriesTheLinesTheKitchenStillHasAndCountsEveryLine)
{
    seatFourTables();
    const auto overview = test::runTask(floor.overview());
    ASSERT_EQ(overview.size(), 4u);
    EXPECT_EQ(overview[0].orders.size(), 5u);
    // The served line is left out of `lines` but not out of the totals: 5 orders of 4 portions at
    // 1,000 make 20,000.
    EXPECT_EQ(overview[0].orders[0].lines.size(), 2u);
    EXPECT_EQ(overview[0].totals.total, 5 * 4000);
    EXPECT_EQ(overview[0].status(), TableStatus::foodReady);
    // A table's own overview keeps every line for its detail.
    EXPECT_EQ(test::runTask(floor.tableOverview(overview[0].table.id))->orders[0].lines.size(), 3u);
}

// Random writes of every kind the views follow; after each few, both views equal a whole read.
TEST_F(OpenViewsTest, TheViewsEqualAWholeReadAfterManyRandomChanges)
{
    // The fixed seed lets a failing run be repeated with the same standard library. The
    // generator's sequence is set by the C++ standard, but the distribution's is not.
    std::mt19937 random(20261217);
    // Gives 0 to `size - 1`. `size` must not be 0, because the unsigned subtraction would wrap to
    // the largest value; hence the `empty()` checks before a pick from a list.
    const auto pick = [&random](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(random); };
    std::vector<std::int64_t> tables;
    for (const char* label : {"A", "B", "C", "D", "E", "F"})
        tables.push_back(addTable(label));
    std::map<std::int64_t, std::int64_t> seated; // table -> open visit
    std::vector<std::string> orders;
    std::vector<std::int64_t> lines;
    std::vector<std::int64_t> requests;
    std::vector<std::int64_t> payments;
    for (std::size_t t = 0; t < 3; ++t)
        seated[tables[t]] = openVisit(tables[t]);

    std::optional<std::vector<Order>> open;
    std::optional<std::vector<TableOverview>> overview;
    auto watchingOrders = floor.watchOpenOrders().listen([&](const std::vector<Order>& v) { open = v; });
    auto watchingFloor = floor.watchOverview().listen([&](const std::vector<TableOverview>& v) { overview = v; });
    // The same list kept up by what each change told.
    std::vector<Order> told;
    auto watchingChanges = floor.watchOpenOrderChanges().listen([&told](const OpenOrdersChange& change) { change.applyTo(told); });
    // Two tables that join and part at random, and a table there is not.
    std::map<std::int64_t, std::optional<std::optional<TableOverview>>> tableViews;
    std::vector<Subscription> watchingTables;
    for (const std::int64_t id : {tables[0], tables[3], std::int64_t{9999}}) {
        // Only the outer optional is emptied here. The callback's assignment fills it even when
        // `v` itself is empty, so for table 9999 the view must have reported that there is no
        // table; silence does not pass.
        tableViews[id] = std::nullopt;
        watchingTables.push_back(floor.watchTableOverview(id).listen(
            [&tableViews, id](const std::optional<TableOverview>& v) { tableViews[id] = v; }));
    }

    const auto anySeated = [&] {
        auto it = seated.begin();
        std::advance(it, std::ptrdiff_t(pick(seated.size())));
        return *it;
    };
    const auto change = [&](int n) {
        const std::string id = "r" + std::to_string(n);
        // Twelve equal chances: 3 for a new order, 2 for a new line status and 1 for each other
        // kind. Ids of deleted lines stay in `lines`, so a later change may match no row.
        switch (pick(12)) {
        case 0:
        case 1:
        case 2: {
            if (seated.empty())
                break;
            const auto [table, visit] = anySeated();
            std::vector<test::StoredLine> stored;
            // The limit is drawn again on each round: the first line passes whatever is drawn, a
            // second passes two times in three, a third one time in three, and a fourth cannot. An
            // order so gets 1 to 3 lines.
            for (std::size_t l = 0; l <= pick(3); ++l)
                stored.push_back({dish, std::int64_t(1 + pick(3)), S(pick(7))});
            for (const auto line : storeOrder(id.c_str(), visit, table, stored, now.addSecs(std::int64_t(pick(30)))))
                lines.push_back(line);
            orders.push_back(id);
            break;
        }
        case 3:
        case 4:
            if (!lines.empty())
                onDb([line = lines[pick(lines.size())], status = S(pick(7))](Connection& c) {
                    updateRows(c, OrderLinesCompanion().set<&OrderLine::status>(status), "id = ?", {line});
                });
            break;
        case 5:
            if (!lines.empty())
                onDb([line = lines[pick(lines.size())]](Connection& c) { deleteRows<OrderLine>(c, "id = ?", {line}); });
            break;
        case 6:
            if (!orders.empty() && !seated.empty())
                onDb([order = orders[pick(orders.size())], visit = anySeated().second](Connection& c) {
                    updateRows(c, OrdersCompanion().set<&OrderRow::visitId>(visit), "id = ?", {order});
                });
            break;
        case 7: {
            const auto table = tables[pick(tables.size())];
            // Flips the table between seated and free. `seated` can run empty this way, so the
            // cases that use `anySeated` test for that first.
            if (const auto visit = seated.find(table); visit != seated.end()) {
                closeVisit(visit->second, now);
                seated.erase(visit);
            } else {
                seated[table] = openVisit(table);
            }
            break;
        }
        case 8:
            // An empty list leads to an insert without a draw, so the branch that handles a
            // request has one to pick.
            if (requests.empty() || pick(2) == 0) {
                requests.push_back(onDb([table = tables[pick(tables.size())], at = now](Connection& c) {
                    return insertRow(c, ServiceRequestsCompanion()
                                            .set<&ServiceRequestRow::tableId>(table)
                                            .set<&ServiceRequestRow::type>(QStringLiteral("waiter"))
                                            .set<&ServiceRequestRow::createdAt>(at));
                }));
            } else {
                onDb([request = requests[pick(requests.size())], at = now](Connection& c) {
                    updateRows(c, ServiceRequestsCompanion().set<&ServiceRequestRow::handledAt>(at), "id = ?", {request});
                });
            }
            break;
        case 9:
            // Voiding is the other half of the draw and also what is left when no table is seated,
            // as long as a payment exists.
            if (!seated.empty() && (payments.empty() || pick(2) == 0))
                payments.push_back(addPayment(anySeated().second, std::int64_t(100 * (1 + pick(50)))));
            else if (!payments.empty())
                onDb([payment = payments[pick(payments.size())], at = now](Connection& c) {
                    updateRows(c, PaymentsCompanion().set<&Payment::voidedAt>(at), "id = ?", {payment});
                });
            break;
        case 10:
            if (!seated.empty())
                onDb([visit = anySeated().second, tip = std::int64_t(pick(500))](Connection& c) {
                    updateRows(c, VisitsCompanion().set<&Visit::tip>(tip).set<&Visit::billRequested>(tip % 2 == 0), "id = ?",
                               {visit});
                });
            break;
        default: {
            const auto table = tables[pick(tables.size())];
            const auto main = tables[pick(tables.size())];
            // Without a main table, `table` parts from its group. The same happens when both picks
            // are equal, so no table is joined to itself.
            join(table, pick(2) == 0 || main == table ? std::nullopt : std::optional(main));
            break;
        }
        }
    };

    int made = 0;
    while (made < 500) {
        // One to three changes follow each other without waiting for the views, so these also meet
        // writes that pile up.
        for (std::size_t burst = 1 + pick(3); burst > 0 && made < 500; --burst)
            change(made++);
        const auto wholeOrders = test::runTask(floor.openOrders());
        const auto wholeFloor = test::runTask(floor.overview());
        std::map<std::int64_t, std::optional<std::optional<TableOverview>>> wholeTables;
        for (const auto& [id, view] : tableViews)
            wholeTables[id] = test::runTask(floor.tableOverview(id));
        // Nothing is written after the whole reads, so they stay valid while the views catch up.
        // An optional without a value equals no list, so a view that has not spoken fails the
        // comparison too.
        ASSERT_TRUE(test::runUntil(
            [&] { return open == wholeOrders && told == wholeOrders && overview == wholeFloor && tableViews == wholeTables; }))
            << "after change " << made;
    }
}

} // namespace
} // namespace ostrel
