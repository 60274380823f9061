/*
 * Checks the read side of FloorService: the overview of the tables, the overview of one table, the
 * state shown to a phone, and the watched versions that report changes. The first test needs no
 * database and feeds hand-built overviews to status(). The others store tables, visits, orders,
 * requests and payments, then compare what the views make of them. Joined tables share the visit,
 * orders, requests and payments of their main table, and reading a table alone must give the same
 * result as finding it in the full list.
 */
#include "host/services/floor/floor_fixture.h"

namespace ostrel {
namespace {

using S = LineStatus;
using test::phoneRefusal;

// From weakest to strongest the states are free, seated, ordered, foodReady, wantsBill and
// needsHelp, and the strongest one that applies is shown.
TEST(TableOverviewStatus, TheMostUrgentStateWins)
{
    const auto line = [](S status) { return OrderLine{.qty = 1, .status = status}; };
    const auto request = [](const char* type) { return ServiceRequest{.type = QString::fromUtf8(type)}; };
    struct Case {
        bool visit;
        bool billFlag;
        std::vector<const char*> requests;
        std::vector<S> lines;
        TableStatus expected;
    };
    // Served, cancelled and rejected lines leave a table merely seated. The bill can be asked for
    // by the visit's flag or by a request, and requests count even without a visit, as in the
    // cases that expect wantsBill or needsHelp with no party.
    const std::vector<Case> cases{
        {false, false, {}, {}, TableStatus::free},
        {true, false, {}, {}, TableStatus::seated},
        {true, false, {}, {S::served, S::cancelled, S::rejected}, TableStatus::seated},
        {true, false, {}, {S::served, S::pending}, TableStatus::ordered},
        {true, false, {}, {S::pending, S::ready}, TableStatus::foodReady},
        {true, true, {}, {S::ready}, TableStatus::wantsBill},
        {true, false, {"bill"}, {S::ready}, TableStatus::wantsBill},
        {false, false, {"bill"}, {}, TableStatus::wantsBill},
        {true, false, {"bill", "waiter"}, {S::ready}, TableStatus::needsHelp},
        {false, false, {"water"}, {}, TableStatus::needsHelp},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        TableOverview overview;
        if (c.visit)
            overview.visit = Visit{.billRequested = c.billFlag};
        for (const char* type : c.requests)
            overview.openRequests.push_back(request(type));
        Order order;
        for (S status : c.lines)
            order.lines.push_back(line(status));
        // Added even when the case has no lines, so an order without lines must not change the
        // status: the first case still expects free.
        overview.orders.push_back(order);
        EXPECT_EQ(overview.status(), c.expected) << "case " << i;
    }
}

// Adds one dish and a few reading helpers to the floor fixture. These tests store orders with
// their own prices and statuses, so the bill sums can be worked out by hand.
class TableViewsTest : public test::FloorFixture {
protected:
    std::int64_t dish = addItem("Dumplings", 1000);

    // Labels must be unique within a test, because emplace keeps the first entry and ignores a
    // second one with the same key.
    std::map<QString, TableOverview> byLabel()
    {
        std::map<QString, TableOverview> out;
        // The key is built before the value, so the label is copied before the overview is moved
        // from.
        for (TableOverview& o : test::runTask(floor.overview()))
            out.emplace(o.table.label, std::move(o));
        return out;
    }
    void requestAt(std::int64_t table, const char* type)
    {
        test::runTask(floor.addRequest(table, QString::fromUtf8(type), {}));
    }
    // Each table read alone is its entry of the whole overview; a table not in it reads as none.
    void expectEachTableReadAlone(const std::vector<std::int64_t>& tables)
    {
        const auto overviews = test::runTask(floor.overview());
        for (const std::int64_t id : tables) {
            // Compares whole overviews, so a field filled in by one way of reading and not by the
            // other shows up here.
            const auto alone = test::runTask(floor.tableOverview(id));
            const auto found = std::ranges::find_if(overviews, [&](const TableOverview& o) { return o.table.id == id; });
            if (found == overviews.end())
                EXPECT_FALSE(alone.has_value()) << "table " << id;
            else
                EXPECT_EQ(alone, *found) << "table " << id;
        }
    }
};

TEST_F(TableViewsTest, AFreeTableShowsNothingButItself)
{
    addTable("A");
    const auto overviews = test::runTask(floor.overview());
    ASSERT_EQ(overviews.size(), 1u);
    const TableOverview& a = overviews[0];
    EXPECT_EQ(a.status(), TableStatus::free);
    EXPECT_EQ(a.label(), QStringLiteral("A"));
    EXPECT_FALSE(a.visit.has_value());
    EXPECT_TRUE(a.orders.empty());
    EXPECT_EQ(a.totals.total, 0);
    EXPECT_EQ(a.paid, 0);
    EXPECT_FALSE(a.mainTable.has_value());
}

TEST_F(TableViewsTest, EveryTableOfAGroupShowsTheGroupsVisitAndRequests)
{
    const auto a = addTable("A");
    const auto b = addTable("B");
    const auto c = addTable("C");
    const auto gone = addTable("Gone");
    join(b, a);
    // Joined first and archived afterwards, to show that an archived table drops out of the
    // group's label and list as well.
    join(gone, a);
    archive(gone);
    const auto visit = openVisit(a);
    // The order is placed at B while the visit belongs to A, so both tables have to find it
    // through the shared visit.
    storeOrder("o1", visit, b, {{dish, 2, S::pending, 1500}}, now);
    requestAt(b, "water");
    requestAt(c, "bill");

    auto overviews = test::runTask(floor.overview());
    ASSERT_EQ(overviews.size(), 3u) << "archived tables are left out";
    EXPECT_EQ(overviews[0].table.label, QStringLiteral("A"));
    EXPECT_EQ(overviews[1].table.label, QStringLiteral("B"));
    const TableOverview& main = overviews[0];
    const TableOverview& joined = overviews[1];
    // Just the main table carries the group's label and its list of joined tables. The joined
    // table keeps its plain label and points to the main table.
    EXPECT_EQ(main.label(), QStringLiteral("A+B"));
    ASSERT_EQ(main.joined.size(), 1u);
    EXPECT_EQ(main.joined[0].id, b);
    EXPECT_EQ(joined.mainTable->id, a);
    EXPECT_TRUE(joined.joined.empty());
    EXPECT_EQ(joined.label(), QStringLiteral("B"));
    for (const TableOverview* o : {&main, &joined}) {
        EXPECT_EQ(o->visit->id, visit);
        ASSERT_EQ(o->orders.size(), 1u);
        // Two dishes at 1500 each.
        EXPECT_EQ(o->totals.itemsTotal, 3000);
        ASSERT_EQ(o->openRequests.size(), 1u);
        // The request is shown at both tables but still names the one it came from.
        EXPECT_EQ(o->openRequests[0].tableLabel, QStringLiteral("B"));
        // The water request outranks the pending dish.
        EXPECT_EQ(o->status(), TableStatus::needsHelp);
    }
    // C has no party, but its bill request alone sets the status.
    EXPECT_EQ(overviews[2].status(), TableStatus::wantsBill);
    EXPECT_FALSE(overviews[2].visit.has_value());
    // The archived table and the unknown 99 are missing from the list, so reading them alone must
    // give no overview.
    expectEachTableReadAlone({a, b, c, gone, 99});
}

TEST_F(TableViewsTest, TheBillCountsDiscountTipAndPaymentsThatStand)
{
    const auto a = addTable("A");
    const auto visit = openVisit(a);
    storeOrder("o1", visit, a, {{dish, 2, S::served, 2500}, {dish, 1, S::cancelled, 900}}, now);
    onDb([=](Connection& c) {
        updateRows(c, VisitsCompanion().set<&Visit::discountPercent>(10).set<&Visit::tip>(300), "id = ?", {visit});
    });
    addPayment(visit, 1000);
    addPayment(visit, 4000, true);
    const TableOverview o = test::runTask(floor.overview()).front();
    // 2 × 2500 = 5000; the cancelled 900 is left out. The 10 % discount takes off 500, and the tip
    // of 300 brings the total to 4800, so the discount does not reduce the tip.
    EXPECT_EQ(o.totals.itemsTotal, 5000);
    EXPECT_EQ(o.totals.discount, 500);
    EXPECT_EQ(o.totals.total, 4800);
    // The cancelled payment of 4000 does not count.
    EXPECT_EQ(o.paid, 1000);
    EXPECT_EQ(o.status(), TableStatus::seated);
}

TEST_F(TableViewsTest, JoinedOneLevelOnly)
{
    const auto a = addTable("A");
    const auto b = addTable("B");
    const auto c = addTable("C");
    const auto d = addTable("D");
    const auto gone = addTable("Gone");
    join(b, a);
    join(c, b);    // joined to a joined table: stands alone
    join(d, gone); // joined to an archived table: a main table of its own
    archive(gone);
    openVisit(a);
    requestAt(c, "waiter");
    requestAt(d, "water");
    auto tables = byLabel();
    // C points to B, which itself points to A. The link is not followed further, so C sees neither
    // A's visit nor a main table.
    EXPECT_FALSE(tables.at(QStringLiteral("C")).visit.has_value());
    EXPECT_FALSE(tables.at(QStringLiteral("C")).mainTable.has_value());
    EXPECT_EQ(tables.at(QStringLiteral("C")).openRequests.size(), 1u);
    // In the same way, C's request does not climb up to A.
    EXPECT_TRUE(tables.at(QStringLiteral("A")).openRequests.empty());
    // Its main table is archived, so D is treated as unjoined and its own request still shows.
    EXPECT_EQ(tables.at(QStringLiteral("D")).status(), TableStatus::needsHelp);
    EXPECT_FALSE(tables.at(QStringLiteral("D")).mainTable.has_value());
    expectEachTableReadAlone({a, b, c, d, gone});
}

TEST_F(TableViewsTest, APhoneSeesItsGroupUnderTheGroupsLabel)
{
    const auto a = addTable("A");
    const auto b = addTable("B");
    const auto c = addTable("C");
    join(b, a);
    join(c, a);
    const auto visit = openVisit(a);
    storeOrder("o1", visit, a, {{dish, 1, S::ready, 700}}, now);
    requestAt(c, "waiter");
    addPayment(visit, 200);

    const TableState state = test::runTask(floor.tableState(b));
    // A phone at a joined table keeps its own table id but gets the label of the whole group,
    // unlike the overview, where B is labelled just B.
    EXPECT_EQ(state.table.id, b);
    EXPECT_EQ(state.table.label, QStringLiteral("A+B+C"));
    EXPECT_EQ(state.visit->id, visit);
    ASSERT_EQ(state.orders.size(), 1u);
    ASSERT_EQ(state.openRequests.size(), 1u);
    EXPECT_EQ(state.openRequests[0].tableLabel, QStringLiteral("C"));
    EXPECT_EQ(state.totals.total, 700);
    EXPECT_EQ(state.paid, 200);

    const TableOverview main = byLabel().at(QStringLiteral("A"));
    // The phone and the overview must agree on the bill and the requests of the same group.
    EXPECT_EQ(state.totals.total, main.totals.total);
    EXPECT_EQ(state.openRequests[0].id, main.openRequests[0].id);

    archive(c);
    // An archived table and an unknown one are refused alike, with a code in front of the message.
    EXPECT_EQ(phoneRefusal([&] { test::runTask(floor.tableState(c)); }), "no_table: This table no longer exists");
    EXPECT_EQ(phoneRefusal([&] { test::runTask(floor.tableState(99)); }), "no_table: This table no longer exists");
    // With C archived, the label of the remaining group shrinks to A+B.
    EXPECT_EQ(test::runTask(floor.tableState(a)).table.label, QStringLiteral("A+B"));
}

TEST_F(TableViewsTest, TheOverviewFollowsPayments)
{
    const auto a = addTable("A");
    const auto visit = openVisit(a);
    // Declared before the watch handle and so destroyed after it, as the callback writes into this
    // list by reference.
    std::vector<std::int64_t> paid;
    auto watching = floor.watchOverview().listen([&](const std::vector<TableOverview>& list) {
        paid.push_back(list.front().paid);
    });
    // Waits for the first list, which arrives without any change, so that the 900 below can come
    // only from the later payment.
    ASSERT_TRUE(test::runUntil([&] { return paid.size() == 1; }));
    addPayment(visit, 900);
    ASSERT_TRUE(test::runUntil([&] { return paid.back() == 900; }));
}

TEST_F(TableViewsTest, OneTablesOverviewFollowsItsOrdersAndPayments)
{
    const auto a = addTable("A");
    const auto visit = openVisit(a);
    std::vector<std::optional<TableOverview>> seen;
    auto watching = floor.watchTableOverview(a).listen([&](const std::optional<TableOverview>& o) { seen.push_back(o); });
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 1; }));
    ASSERT_TRUE(seen.back().has_value());
    storeOrder("o1", visit, a, {{dish, 1, S::pending, 700}}, now);
    // Waits for a matching last value and not for a number of reports, since one change may cause
    // more than one. The check of seen.back() comes first because an empty overview must not be
    // dereferenced.
    ASSERT_TRUE(test::runUntil([&] { return seen.back() && seen.back()->orders.size() == 1; }));
    addPayment(visit, 300);
    ASSERT_TRUE(test::runUntil([&] { return seen.back() && seen.back()->paid == 300; }));
    archive(a);
    // Archiving does not end the watch: it reports once more, with an empty value.
    ASSERT_TRUE(test::runUntil([&] { return !seen.back().has_value(); }));
}

} // namespace
} // namespace ostrel
