// The tables page's rules: tones, captions, waiting times, the attention order and the panel width.
#include "host/texts/host_texts.h"
#include "host/ui/tables/tables_rules.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The moments in these tests are offsets from this time, so an expected value reads as kNine plus
// seconds: minute 2 is addSecs(120).
const QDateTime kNine(QDate(2026, 3, 2), QTime(9, 0));
// With this format 12000 reads "12,000₮": grouped thousands, no decimals and the sign last.
const MoneyFormat kMoney{QStringLiteral("₮"), 0, false};

// GoogleTest builds the fixture anew for each test, so each body starts with English as the staff
// language, which the literal captions and titles below depend on.
class TablesRulesTest : public ::testing::Test {
protected:
    TablesRulesTest() { setCurrentStaffLanguage(QStringLiteral("en")); }
};

// A table with an open visit; `minutes` after nine o'clock for each moment.
struct SampleTable {
    TableOverview overview;

    // One number serves as table id, label and visit id, so a result can be compared by label. An
    // unseated table gets no visit, which is what makes it free.
    explicit SampleTable(std::int64_t id, bool seated = true)
    {
        overview.table = {.id = id, .label = QString::number(id)};
        if (seated)
            overview.visit = Visit{.id = id, .tableId = id, .openedAt = kNine, .guests = 2};
    }
    // Requests stand in call order, not in time order, and their ids count up from 1. Like the
    // other builders it returns a reference to the object itself, so a chain that starts on a
    // temporary must be copied into a variable or used within the same expression.
    SampleTable& request(const QString& type, int minutes, const QString& note = {})
    {
        overview.openRequests.push_back({.id = std::int64_t(overview.openRequests.size() + 1),
                                         .tableId = overview.table.id,
                                         .tableLabel = overview.table.label,
                                         .type = type,
                                         .createdAt = kNine.addSecs(60 * minutes),
                                         .note = note});
        return *this;
    }
    // Puts all lines into one order, made on the first call. With a quantity of 1 the line's price
    // is also its amount, so adding it to both totals keeps them in step with the lines.
    SampleTable& line(LineStatus status, std::optional<int> readyMinutes = std::nullopt, std::int64_t price = 12000)
    {
        if (overview.orders.empty())
            overview.orders.push_back({.id = QStringLiteral("o%1").arg(overview.table.id), .tableId = overview.table.id});
        OrderLine line{.unitPrice = price, .qty = 1, .status = status};
        // The time is set whatever the status is, so a test can build a served line that still
        // carries a ready time.
        if (readyMinutes)
            line.readyAt = kNine.addSecs(60 * *readyMinutes);
        overview.orders.back().lines.push_back(line);
        overview.totals.total += price;
        overview.totals.itemsTotal += price;
        return *this;
    }
    // Sets only the flag on the visit and adds no request, so this wish for the bill has no time.
    // The table must be seated, because the optional visit is dereferenced unchecked.
    SampleTable& wantsBill()
    {
        overview.visit->billRequested = true;
        return *this;
    }
    // The table keeps its own visit, orders and totals; only the link to the main table is added.
    SampleTable& joinedTo(std::int64_t id)
    {
        overview.mainTable = DiningTable{.id = id, .label = QString::number(id)};
        return *this;
    }
};

// Runs three rules over the same overview, so that tone, reason and caption can't drift apart. A
// call for help outranks a ready dish even when the dish has waited longer: water at 9:04 wins
// over food ready at 9:01. It also outranks an earlier bill request.
TEST_F(TablesRulesTest, ToneReasonAndTileCaptionFollowWhatTheTableNeeds)
{
    // A reason of nullopt means that there is none, while a missing caption is an empty string.
    // The two differ on purpose in some cases: an ordered table has its amount as reason but no
    // caption, a count such as "×2" shows in both, and a note in words shows only in the caption.
    struct Case {
        const char* what;
        SampleTable table;
        TableTone tone;
        std::optional<QString> reason;
        QString caption;
    };
    const std::vector<Case> cases{
        {"free", SampleTable(1, false), TableTone::free, std::nullopt, ""},
        {"seated without orders", SampleTable(1), TableTone::seated, std::nullopt, ""},
        {"ordered", SampleTable(1).line(LineStatus::preparing), TableTone::seated, "12,000₮", ""},
        {"only a bill request", SampleTable(1).request("bill", 0), TableTone::needsYou, "Bill", "Bill"},
        {"bill flag without request", SampleTable(1).wantsBill(), TableTone::needsYou, "Bill", "Bill"},
        {"ready dish", SampleTable(1).line(LineStatus::ready, 3), TableTone::foodReady, "Food ready", "Food ready"},
        {"water and a ready dish", SampleTable(1).line(LineStatus::ready, 1).request("water", 4), TableTone::needsYou, "Water", "Water"},
        {"a waiter call with a count", SampleTable(1).request("waiter", 0, "×2"), TableTone::needsYou,
         "Call waiter ×2", "Call waiter ×2"},
        {"a waiter call with words", SampleTable(1).request("waiter", 0, "napkins"), TableTone::needsYou, "Call waiter",
         "Call waiter napkins"},
        {"bill request before a water request", SampleTable(1).request("bill", 0).request("water", 1), TableTone::needsYou,
         "Water", "Water"},
        {"joined into 4", SampleTable(2).joinedTo(4).line(LineStatus::ready, 1), TableTone::foodReady, "→ 4", "With table 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toneOf(&c.table.overview), c.tone);
        EXPECT_EQ(tableReason(c.table.overview, kMoney), c.reason);
        EXPECT_EQ(tileCaption(c.table.overview, kMoney), c.caption);
    }
    // Null is valid input and counts as a free table.
    EXPECT_EQ(toneOf(nullptr), TableTone::free) << "a placement without overview";
}

// The passed outline must come back only for a free table; the other tones have fixed colours.
// fromRgba reads alpha first, so the leading FF makes them opaque.
TEST_F(TablesRulesTest, ToneColoursAndTheFreeTablesOutline)
{
    const QColor outline(0x78, 0x90, 0x9c);
    EXPECT_EQ(toneColor(TableTone::needsYou, outline), QColor::fromRgba(0xFFD32F2F));
    EXPECT_EQ(toneColor(TableTone::foodReady, outline), QColor::fromRgba(0xFF2E7D32));
    EXPECT_EQ(toneColor(TableTone::seated, outline), QColor::fromRgba(0xFF1565C0));
    EXPECT_EQ(toneColor(TableTone::free, outline), outline);
}

// Requests and ready lines compete for the earliest time. Ready at 9:02 against water at 9:05
// gives 120 seconds past nine; ready at 9:09 against the same request gives 300. Without any such
// time the result is nullopt, as for a bill flag alone.
TEST_F(TablesRulesTest, SinceIsTheOldestRequestOrReadyLine)
{
    EXPECT_EQ(tableSince(SampleTable(1).line(LineStatus::ready, 2).request("water", 5).overview), kNine.addSecs(120));
    EXPECT_EQ(tableSince(SampleTable(1).line(LineStatus::ready, 9).request("water", 5).overview), kNine.addSecs(300));
    EXPECT_EQ(tableSince(SampleTable(1).line(LineStatus::ready).overview), std::nullopt) << "a ready line without a time";
    EXPECT_EQ(tableSince(SampleTable(1).line(LineStatus::served, 1).overview), std::nullopt) << "served lines wait for nobody";
    EXPECT_EQ(tableSince(SampleTable(1).wantsBill().overview), std::nullopt);
}

// The group decides first and the time only within it. Help gives 6 (9:10) and 4 (9:20), food
// gives 3, and the bill gives 8 (9:00), 2 (9:01) and then 1, which has no time and so comes last.
// Tables 5 and 7 are left out.
TEST_F(TablesRulesTest, AttentionListsHelpThenFoodThenBillOldestFirst)
{
    const std::vector<SampleTable> tables{
        SampleTable(1).wantsBill(),                      // bill, no time
        SampleTable(2).request("bill", 1),               // bill at 9:01
        SampleTable(3).line(LineStatus::ready, 30),      // food at 9:30
        SampleTable(4).request("waiter", 20),            // help at 9:20
        SampleTable(5).line(LineStatus::preparing),        // nothing needed
        SampleTable(6).request("water", 10),             // help at 9:10
        SampleTable(7, false),                           // free
        SampleTable(8).line(LineStatus::ready, 40).request("bill", 0), // bill at 9:00, though food is ready
    };
    // The pointers refer into `tables`, which must stay alive and unchanged until the labels have
    // been read.
    std::vector<const TableOverview*> overviews;
    for (const SampleTable& table : tables)
        overviews.push_back(&table.overview);
    QStringList order;
    for (const TableOverview* overview : attentionList(overviews))
        order << overview->table.label;
    EXPECT_EQ(order, QStringList({"6", "4", "3", "8", "2", "1"}));
}

// The bill title subtracts what is already paid: 30000 less 10000 leaves 20,000₮. Titles for help
// and food carry no amount.
TEST_F(TablesRulesTest, AttentionTitleShowsTheAmountStillDue)
{
    SampleTable bill = SampleTable(1).line(LineStatus::served, std::nullopt, 30000).wantsBill();
    bill.overview.paid = 10000;
    EXPECT_EQ(attentionTitle(bill.overview, kMoney), "Bill · 20,000₮");
    EXPECT_EQ(attentionTitle(SampleTable(2).request("waiter", 0).overview, kMoney), "Needs help");
    EXPECT_EQ(attentionTitle(SampleTable(3).line(LineStatus::ready, 0).overview, kMoney), "Food ready");
}

// A seated table without orders shows an empty string, not a zero amount. The joined table shows
// nothing either, although its own totals hold 12000.
TEST_F(TablesRulesTest, TileTotalOnlyForAMainTableWithOrders)
{
    EXPECT_EQ(tileTotal(SampleTable(1).line(LineStatus::preparing).overview, kMoney), "12,000₮");
    EXPECT_EQ(tileTotal(SampleTable(1).overview, kMoney), "");
    EXPECT_EQ(tileTotal(SampleTable(2).joinedTo(4).line(LineStatus::preparing).overview, kMoney), "");
}

// A null list and an empty one read the same. Table 2 counts as in use, but its two guests are
// left out because it is joined to table 4, so the sum is 5 and not 7. The last check covers the
// singular "guest".
TEST_F(TablesRulesTest, SubtitleCountsJoinedTablesInUseButNotTheirGuests)
{
    EXPECT_EQ(tablesSubtitle(nullptr), "0 of 0 tables in use · 0 guests");
    std::vector<TableOverview> none;
    EXPECT_EQ(tablesSubtitle(&none), "0 of 0 tables in use · 0 guests");
    SampleTable main(4);
    main.overview.visit->guests = 5;
    std::vector<TableOverview> overviews{main.overview, SampleTable(2).joinedTo(4).overview, SampleTable(3, false).overview};
    EXPECT_EQ(tablesSubtitle(&overviews), "2 of 3 tables in use · 5 guests");
    overviews[0].visit->guests = 1;
    EXPECT_EQ(tablesSubtitle(&overviews), "2 of 3 tables in use · 1 guest");
}

// Without a choice the panel is closed at 899 and open from 900, with a width of 360 that has
// become 440 at 1000. A choice by staff overrides only the open state: closed at 1200 gives 56,
// and open at 600 gives the narrower 360.
TEST_F(TablesRulesTest, PanelFollowsTheWidthUntilStaffChoose)
{
    struct Case {
        double width;
        std::optional<bool> chosen;
        PanelLayout layout;
    };
    const std::vector<Case> cases{
        {899, std::nullopt, {false, 56}}, {900, std::nullopt, {true, 360}}, {950, std::nullopt, {true, 360}},
        {1000, std::nullopt, {true, 440}}, {1200, false, {false, 56}},     {600, true, {true, 360}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panelLayout(c.width, c.chosen), c.layout) << c.width;
}

} // namespace
} // namespace ostrel
