// The tables page's view model against the host's real services on a real file: tones, captions
// and the attention list follow what happens at the tables.
#include "host/ui/root/host_fixture.h"
#include "host/ui/tables/tables_page_model.h"

#include <QSignalSpy>

#include <algorithm>

namespace ostrel {
namespace {

// Each test gets its own host, two free tables and a page model already showing both. Changes go
// through the core services, never through the page's own data, so a test sees what the page picks
// up by itself.
class TablesPage : public test::HostFixture {
protected:
    std::unique_ptr<TablesPageModel> page;
    std::int64_t one = 0;
    std::int64_t two = 0;

    // The order matters: the host must be open before tables can be added, and waiting for two
    // tiles lets tests call tile() for either table straight away.
    void SetUp() override
    {
        open();
        one = test::runTask(core().floor.addTable(QStringLiteral("1")));
        two = test::runTask(core().floor.addTable(QStringLiteral("2")));
        page = std::make_unique<TablesPageModel>(host, nullptr);
        settle([&] { return page->tiles()->rowCount() == 2; });
    }
    // The page is built on the host, so it is destroyed here, while the fixture's host is still
    // whole.
    void TearDown() override { page.reset(); }

    // The default argument is evaluated at the call, so `where` names the test line that waited
    // rather than this helper.
    void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }
    // Returns a pointer into the model's rows, or null when the id has no tile. Fetch it again
    // after each wait instead of keeping it, since an update may replace the rows.
    [[nodiscard]] const TableRow* tile(std::int64_t id) const
    {
        for (const TableRow& row : page->tiles()->rows())
            if (row.id == id)
                return &row;
        return nullptr;
    }
    // Dereferences without a null check, so the id must belong to a table that has a tile.
    [[nodiscard]] TableTone toneOf(std::int64_t id) const { return tile(id)->tone; }
    // Looks are keyed by the table id as decimal text. A missing entry or caption also gives an
    // empty string, so an empty result alone doesn't prove the table is on the map.
    [[nodiscard]] QString caption(std::int64_t id) const
    {
        return page->tableLooks().value(QString::number(id)).toMap().value("caption").toString();
    }
    // Expected amounts use the restaurant's own formatter, so the checks don't depend on how a
    // currency is written.
    [[nodiscard]] QString money(std::int64_t amount) { return host.restaurant().current()->money()(amount); }
    // Orders two dishes at 9000 each, a bill of 18000, and returns the id of the order's only line
    // so a test can change its status. The order id is fixed, so a second call in one test would
    // reuse it.
    std::int64_t orderDish(std::int64_t table)
    {
        const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
        const std::int64_t category = test::runTask(core().menu.saveCategory(name));
        const std::int64_t dish = test::runTask(core().menu.saveItem({.categoryId = category, .name = name, .price = 9000}));
        const Order order = test::runTask(core().floor.submitOrder(
            table, OrderRequest{.id = QStringLiteral("order-1"), .lines = {{.itemId = dish, .qty = 2}}}));
        return order.lines.front().id;
    }
};

TEST_F(TablesPage, ASeatedTableAnOrderAReadyDishAndACallChangeItsToneAndTheAttentionList)
{
    EXPECT_EQ(toneOf(one), TableTone::free);
    EXPECT_EQ(page->subtitle(), "0 of 2 tables in use · 0 guests");
    EXPECT_EQ(page->attentionCount(), 0);

    test::runTask(core().floor.openVisit(one, 3));
    settle([&] { return toneOf(one) == TableTone::seated; });
    EXPECT_EQ(page->subtitle(), "1 of 2 tables in use · 3 guests");
    EXPECT_EQ(caption(one), "");

    const std::int64_t line = orderDish(one);
    // Ordering leaves the tone at seated, so the total is the sign that the order has reached the
    // page.
    settle([&] { return !tile(one)->total.isEmpty(); });
    EXPECT_EQ(tile(one)->total, money(18000));
    EXPECT_EQ(caption(one), money(18000)) << "the map shows the bill of a table that ordered";
    EXPECT_EQ(toneOf(one), TableTone::seated);

    test::runTask(core().floor.setLineStatus(line, LineStatus::ready));
    settle([&] { return toneOf(one) == TableTone::foodReady; });
    // The checks below index the first row, so the test must stop here if the list is empty.
    ASSERT_EQ(page->waiting()->rowCount(), 1);
    EXPECT_EQ(page->waiting()->rows()[0].id, one);
    EXPECT_EQ(page->waiting()->rows()[0].text, "Food ready");
    EXPECT_TRUE(page->waiting()->rows()[0].since.has_value()) << "the wait timer starts when the dish was ready";

    test::runTask(core().floor.addRequest(one, QStringLiteral("waiter"), QString()));
    // The dish is still ready, yet the request wins: the tone moves on from foodReady and the
    // table leaves the waiting list.
    settle([&] { return toneOf(one) == TableTone::needsYou; });
    EXPECT_EQ(tile(one)->text, "Call waiter");
    EXPECT_EQ(caption(one), "Call waiter");
    EXPECT_EQ(page->waiting()->rowCount(), 0) << "a table with a request is listed through its request";
    ASSERT_EQ(page->requests().size(), 1);
    EXPECT_EQ(page->requests()[0].toMap().value("type").toString(), "waiter");
    EXPECT_EQ(page->attentionCount(), 1);
}

TEST_F(TablesPage, AHiddenPageLoadsNothingAndIsUpToDateOnceShownAgain)
{
    page->setShown(false);
    EXPECT_FALSE(host.overviewStore()->listening()) << "hidden under a table's detail, the page loads nothing";
    // Created after hiding, so a signal from setShown itself isn't counted.
    QSignalSpy changes(page.get(), &TablesPageModel::changed);
    test::runTask(core().floor.openVisit(one, 3));
    // No change is expected, so there is no condition to wait for; running the pending events
    // gives a wrong update the chance to show up.
    test::processEvents();
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(toneOf(one), TableTone::free) << "the hidden page kept its tiles";

    page->setShown(true);
    EXPECT_TRUE(host.overviewStore()->listening());
    settle([&] { return toneOf(one) == TableTone::seated; });
    EXPECT_EQ(page->subtitle(), "1 of 2 tables in use · 3 guests");
}

TEST_F(TablesPage, RequestTilesAndTheMapKeepTheirItemsWhileTheTablesChange)
{
    test::runTask(core().floor.openVisit(one, 2));
    test::runTask(core().floor.addRequest(one, QStringLiteral("water"), QString()));
    settle([&] { return page->requests().size() == 1; });
    // The spies start once the request is listed, so they count only what the join causes.
    QSignalSpy requests(page.get(), &TablesPageModel::requestsChanged);
    QSignalSpy layout(page.get(), &TablesPageModel::layoutChanged);
    QSignalSpy looks(page.get(), &TablesPageModel::looksChanged);

    // Joining writes the table rows, which reads the floor plan again.
    FloorLayoutStore plan(host, nullptr);
    settle([&] { return plan.current().has_value(); });
    QSignalSpy reread(plan.store(), &LiveStore::changed);
    test::runTask(core().floor.joinTables(one, {two}));
    // Both conditions are needed: the caption shows the join reached the page, and the second
    // store shows the floor plan was read again. Without the latter, a zero layout count could be
    // checked too early.
    settle([&] { return caption(two) == "→ 1" && !reread.isEmpty(); });
    test::processEvents();
    EXPECT_EQ(requests.size(), 0) << "a request tile in the middle of a step stays as it is";
    EXPECT_EQ(layout.size(), 0);
    EXPECT_EQ(looks.size(), 1);
}

TEST_F(TablesPage, AJoinedTableOpensItsMainTableAndAddsNoGuests)
{
    test::runTask(core().floor.openVisit(one, 4));
    test::runTask(core().floor.joinTables(one, {two}));
    settle([&] { return caption(two) == "→ 1"; });
    EXPECT_EQ(tile(two)->text, "With table 1");
    // Both tables count as in use, but the four guests are counted once, at the main table.
    EXPECT_EQ(page->subtitle(), "2 of 2 tables in use · 4 guests");

    QSignalSpy asked(page.get(), &TablesPageModel::tableDetailAsked);
    page->openDetail(two);
    page->openDetail(one);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0][0].toLongLong(), one);
    EXPECT_EQ(asked[1][0].toLongLong(), one);
}

TEST_F(TablesPage, ADeletedChosenFloorFallsBackToTheFirst)
{
    const std::int64_t second = test::runTask(core().floorPlan.addFloor(QStringLiteral("Terrace")));
    settle([&] { return page->floors().size() == 2; });
    page->setChosenFloorId(QVariant::fromValue(second));
    // The floor list and the layout are awaited separately, here and after the deletion, because
    // one may update before the other.
    settle([&] { return page->layout().toMap().value("floorId").toLongLong() == second; });
    EXPECT_EQ(page->floorIndex(), 1);

    test::runTask(core().floorPlan.deleteFloor(second));
    settle([&] { return page->floors().size() == 1; });
    EXPECT_EQ(page->floorIndex(), 0);
    settle([&] { return page->layout().toMap().value("floorId").toLongLong() != second; });
}

TEST_F(TablesPage, TheFloorEditorIsOnlyAskedForByStaffWhoMayManage)
{
    QSignalSpy asked(page.get(), &TablesPageModel::floorEditorAsked);
    page->editFloorPlan();
    EXPECT_EQ(asked.size(), 0) << "nobody signed in";

    // The owner's PIN works only once the restaurant is set up, so this comes before the login.
    test::setUpRestaurant(core(), 1);
    ASSERT_TRUE(test::runTask(host.session()->login(test::kOwnerPin)));
    EXPECT_TRUE(page->canManage());
    page->editFloorPlan();
    EXPECT_EQ(asked.size(), 1) << "the owner";
}

TEST_F(TablesPage, ThePanelFollowsTheWidthUntilStaffHideIt)
{
    page->setBodyWidth(950);
    EXPECT_TRUE(page->panelShown());
    EXPECT_EQ(page->panelWidth(), 360);
    page->setBodyWidth(1200);
    page->togglePanel();
    EXPECT_FALSE(page->panelShown());
    // At 2000 the panel stays hidden, but the width is still taken in: reopening gives 440 rather
    // than the 360 seen at 950.
    page->setBodyWidth(2000);
    EXPECT_FALSE(page->panelShown()) << "hidden by staff at any width";
    page->openPanel();
    EXPECT_EQ(page->panelWidth(), 440);
}

} // namespace
} // namespace ostrel
