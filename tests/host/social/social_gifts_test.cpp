// Gifts: sending, the checks, answers, expiry, failures and racing settles.
#include "social_fixture.h"

#include "host/db/tables/option_tables.h"

namespace ostrel {
namespace {

using test::Events;
using test::phoneRefusal;
using test::runTask;
using test::runUntil;

// Tables 1 (sender) and 2 (receiver) with phones and table 3 empty; pie at 1200 with a
// cream option at 300 in one group of at most one choice.
class SocialGiftsTest : public test::SocialFixture {
protected:
    std::int64_t t1 = addTable("1");
    std::int64_t t2 = addTable("2");
    std::int64_t t3 = addTable("3");
    std::int64_t pie = addItem("Pie", 1200);
    // Must stay below `pie`, whose id it needs when the members are initialized in order.
    std::int64_t cream = addOption(pie, 300);

    void SetUp() override
    {
        tablesRead(3);
        enter(t1, "Ana");
        enter(t2);
        heardNow();
    }

    std::int64_t addOption(std::int64_t itemId, std::int64_t delta)
    {
        // An option reaches a dish through its group, so three rows are needed: the group, its
        // link to the item and the option. With minSelect at 0 a pie without cream is a valid
        // choice too. Returns the option's id, which gift lines refer to.
        return onDb([=](Connection& c) {
            const auto group = insertRow(c, ModifierGroupsCompanion()
                                                .set<&ModifierGroupRow::name>(LText::single(QStringLiteral("en"), QStringLiteral("Extras")))
                                                .set<&ModifierGroupRow::minSelect>(0)
                                                .set<&ModifierGroupRow::maxSelect>(1));
            insertRow(c, ItemModifierGroupsCompanion().set<&ItemModifierGroupRow::itemId>(itemId).set<&ItemModifierGroupRow::groupId>(group));
            return insertRow(c, ModifierOptionsCompanion()
                                    .set<&ModifierOptionRow::groupId>(group)
                                    .set<&ModifierOptionRow::name>(LText::single(QStringLiteral("en"), QStringLiteral("Cream")))
                                    .set<&ModifierOptionRow::priceDelta>(delta));
        });
    }

    GiftRequest request(const QString& id, std::int64_t to, std::int64_t qty = 1, std::vector<std::int64_t> options = {},
                        const QString& message = {})
    {
        // The line is for pie by default; tests that need another item spell out the request
        // themselves.
        return {.id = id, .toTableId = to, .line = {.itemId = pie, .qty = qty, .optionIds = std::move(options)}, .message = message};
    }
    Gift sendGift(std::int64_t from, const GiftRequest& r) { return runTask(social.sendGift(from, r)); }
    // The plain case: one pie without options from table 1 to table 2.
    Gift send(const char* id) { return sendGift(t1, request(QString::fromUtf8(id), t2)); }
    Gift respond(std::int64_t table, const char* id, bool accept)
    {
        return runTask(social.respond(table, QString::fromUtf8(id), accept));
    }
    // Changes pie's row directly. A companion writes just the columns set on it, so price,
    // sold-out mark and days can be changed one at a time.
    void setItem(const std::function<void(ItemsCompanion&)>& change)
    {
        onDb([=, this](Connection& c) {
            ItemsCompanion values;
            change(values);
            updateRows(c, values, "id = ?", {pie});
        });
    }
    std::vector<OrderRow> orderRows()
    {
        // Sorted by rowid for the order of insertion, since the ids of gift orders are texts.
        return onDb([](Connection& c) { return selectRows<OrderRow>(c, "ORDER BY rowid"); });
    }
};

TEST_F(SocialGiftsTest, AGiftIsStoredOnceAtItsPriceWithItsMessageCutAndFiltered)
{
    changeSettings([](RestaurantSettings& s) { s.blockedWords = {QStringLiteral("rude")}; });
    heardNow();
    // Trimmed, "rude " and 74 letters make 79 units. The emoji would take units 80 and 81, so a
    // cut at 80 would split it and the message ends one unit earlier.
    const QString message = QStringLiteral("  rude ") + QString(74, u'x') + QStringLiteral("\U0001F37B") + QString(20, u'y');
    const Gift gift = sendGift(t1, request(QStringLiteral("g1"), t2, 2, {cream}, message));
    // (1200 + 300) × 2 = 3000: the option's price counts for each piece, not once for the gift.
    EXPECT_EQ(gift.total, 3000);
    EXPECT_EQ(gift.qty, 2);
    EXPECT_EQ(gift.message, QStringLiteral("**** ") + QString(74, u'x')) << "cut to 79 units, not into the emoji";
    EXPECT_EQ(gift.fromLabel, QStringLiteral("1"));
    EXPECT_EQ(gift.fromNickname, QStringLiteral("Ana"));
    EXPECT_EQ(gift.toLabel, QStringLiteral("2"));
    EXPECT_EQ(gift.optionNames.at(0).of(QStringLiteral("en")), QStringLiteral("Cream"));
    EXPECT_EQ(gift.status, GiftStatus::pending);
    const auto row = onDb([](Connection& c) { return selectRows<GiftRow>(c).front(); });
    // The line is kept as JSON with item, quantity and options, the details needed to turn the
    // gift into an order once it is accepted.
    EXPECT_EQ(row.line, QStringLiteral("{\"itemId\":%1,\"qty\":2,\"optionIds\":[%2],\"note\":\"\"}").arg(pie).arg(cream));
    EXPECT_EQ(heardNow(), Events{"GiftChanged g1 pending"});
    EXPECT_EQ(entries("gift_sent"), QStringList{QStringLiteral("1: 2\u00D7 Хоол Pie → 2")});

    // The id alone identifies a repeat from the same table. The second request names table 3, yet
    // the stored gift to table 2 comes back, with no event and no log entry.
    EXPECT_EQ(sendGift(t1, request(QStringLiteral("g1"), t3)).toJson(), gift.toJson()) << "sent again after a lost answer";
    // The same id from another table is refused rather than answered with a gift that table did
    // not send.
    EXPECT_EQ(phoneRefusal([&] { sendGift(t2, request(QStringLiteral("g1"), t1)); }), "bad_request: Invalid gift");
    EXPECT_EQ(phoneRefusal([&] { sendGift(t1, request(QString(65, u'i'), t2)); }), "bad_request: Invalid gift");
    EXPECT_EQ(phoneRefusal([&] { sendGift(t1, request(QString(), t2)); }), "bad_request: Invalid gift");
    // An id may have 1 to 64 characters: 64 passes here, while 65 and none were refused above.
    EXPECT_EQ(sendGift(t1, request(QString(64, u'i'), t2)).id.size(), 64);
    EXPECT_EQ(heardNow(), Events{"GiftChanged " + std::string(64, 'i') + " pending"});
    EXPECT_EQ(entries("gift_sent").size(), 2);
}

TEST_F(SocialGiftsTest, TheChecksRunInOrderAndTheFirstFailingOneAnswers)
{
    social.setBlocked(t3, t1, true);
    // Table 3 needs a session, or its row would fail with "nobody is at that table" before the
    // block is looked at.
    enter(t3);
    const auto hidden = addItem("Secret", 100);
    onDb([=](Connection& c) { updateRows(c, ItemsCompanion().set<&MenuItem::visible>(false), "id = ?", {hidden}); });
    const QString today = now.date().toString(Qt::ISODate);
    // Most rows carry a quantity of 0, itself an error, so each shows that its own check runs
    // before the one for quantity. The order is: the switch, the mute, the own table, presence,
    // the block, the menu, sold out, the day, the hour, the quantity, the options.
    const struct {
        std::function<void()> arrange;
        GiftRequest gift;
        std::string expected;
    } cases[] = {
        {[&] { changeSettings([](RestaurantSettings& s) { s.giftsEnabled = false; }); }, request("a", t1, 0),
         "gifts_off: Gifts are turned off"},
        {[&] { social.setMuted(t1, true); }, request("a", t1, 0), "muted: Staff paused chat for this table"},
        {{}, request("a", t1, 0), "bad_request: That is your own table"},
        {{}, request("a", 999, 0), "not_available: Nobody is at that table right now"},
        {{}, request("a", t3, 0), "blocked: That table is not accepting messages"},
        {{}, {.id = "a", .toTableId = t2, .line = {.itemId = hidden, .qty = 0}}, "unknown_item: That item is not on the menu"},
        {{}, {.id = "a", .toTableId = t2, .line = {.itemId = 999, .qty = 1}}, "unknown_item: That item is not on the menu"},
        {[&] { setItem([](ItemsCompanion& v) { v.set<&MenuItem::soldOut>(true); }); }, request("a", t2, 0), "sold_out: Pie"},
        {[&] { setItem([&](ItemsCompanion& v) { v.set<&MenuItem::offDate>(today); }); }, request("a", t2, 0),
         "not_available: Pie is not available today"},
        {[&] { setItem([&](ItemsCompanion& v) { v.set<&MenuItem::availableDays>({1}); }); },
         request("a", t2, 0), "not_available: Pie is not available today"},
        {[&] {
             // The hours belong to the category and are stored in minutes after midnight: 360 to
             // 660, so 6:00 to 11:00, a time span the test's clock lies outside.
             onDb([&](Connection& c) {
                 updateRows(c, CategoriesCompanion().set<&CategoryRow::availableFrom>(6 * 60).set<&CategoryRow::availableTo>(11 * 60),
                            "id = (SELECT category_id FROM items WHERE id = ?)", {pie});
             });
         },
         request("a", t2, 0), "not_available: Pie is not served now"},
        {{}, request("a", t2, 0), "bad_request: Quantity must be 1–10"},
        {{}, request("a", t2, 11), "bad_request: Quantity must be 1–10"},
        {{}, request("a", t2, 1, {cream, 555}), "invalid_options: Unknown option"},
    };
    for (const auto& c : cases) {
        // Every condition a row can arrange is undone before the next row, otherwise an earlier
        // failure would hide the one under test. The arranging has to come after these resets.
        changeSettings([](RestaurantSettings& s) { s = RestaurantSettings(); });
        social.setMuted(t1, false);
        setItem([](ItemsCompanion& v) {
            v.set<&MenuItem::soldOut>(false).set<&MenuItem::offDate>(std::nullopt).set<&MenuItem::availableDays>({});
        });
        onDb([](Connection& c) {
            updateRows(c, CategoriesCompanion().set<&CategoryRow::availableFrom>(std::nullopt).set<&CategoryRow::availableTo>(std::nullopt));
        });
        if (c.arrange)
            c.arrange();
        EXPECT_EQ(phoneRefusal([&] { sendGift(t1, c.gift); }), c.expected) << c.expected;
    }
    // The rows could share the id "a" because a refused gift is not stored; this confirms it.
    onDb([](Connection& c) { EXPECT_TRUE(selectRows<GiftRow>(c).empty()); });
}

TEST_F(SocialGiftsTest, AFourthPendingGiftWaitsUntilOneIsAnswered)
{
    send("a");
    send("b");
    send("c");
    // Three gifts from one table may wait at a time. The limit counts pending gifts and not sends,
    // so a single answer makes room, as "d" shows below.
    EXPECT_EQ(phoneRefusal([&] { send("d"); }), "too_fast: Wait until your other gifts are answered");
    EXPECT_EQ(respond(t2, "b", false).status, GiftStatus::declined);
    EXPECT_EQ(entries("gift_declined"), QStringList{QStringLiteral("2: 1\u00D7 Хоол Pie ← 1")});
    // The first answer stands. The late "yes" gets the declined gift back and no error, so a phone
    // that repeats itself learns the outcome.
    EXPECT_EQ(respond(t2, "b", true).status, GiftStatus::declined) << "answering twice changes nothing";
    EXPECT_EQ(send("d").status, GiftStatus::pending);
    // Table 1 sent this gift, but only the receiver may answer it. The reply is the same as for an
    // id that does not exist.
    EXPECT_EQ(phoneRefusal([&] { respond(t1, "a", true); }), "bad_request: Unknown gift") << "not sent to table 1";
    EXPECT_EQ(phoneRefusal([&] { respond(t2, "zz", true); }), "bad_request: Unknown gift");
}

TEST_F(SocialGiftsTest, AnAcceptedGiftIsTheSendersOrderAtTheAgreedPrice)
{
    sendGift(t1, request(QStringLiteral("g1"), t2, 2, {cream}, QStringLiteral("Enjoy")));
    setItem([](ItemsCompanion& v) { v.set<&MenuItem::price>(1500); });
    // Exactly at the time limit, which still counts as in time; a second later the gift would have
    // expired.
    now = now.addSecs(SocialService::kGiftAnswerSecs);
    heardNow();

    const Gift accepted = respond(t2, "g1", true);
    EXPECT_EQ(accepted.status, GiftStatus::accepted);
    EXPECT_EQ(heardNow(), (Events{"TableChanged 1", "StaffAlert order 1 gift", "OrderPlaced gift-g1", "GiftChanged g1 accepted"}));
    // The order's id is "gift-" plus the gift's id, so a gift leads to one known order that can be
    // looked up again.
    const auto order = runTask(floor.order(QStringLiteral("gift-g1")));
    ASSERT_TRUE(order);
    // The order goes on the sender's table, which pays, and names the receiver's table as the
    // place to deliver to.
    EXPECT_EQ(order->tableId, t1);
    EXPECT_EQ(order->source, QStringLiteral("gift"));
    EXPECT_EQ(order->deliverToTableId, t2);
    EXPECT_EQ(order->note, QStringLiteral("\u201CEnjoy\u201D"));
    // This 1500 is the old 1200 plus 300 for cream and not the new price of the pie, which happens
    // to be the same number. At the new price it would be 1800 a piece and 3600 in total.
    EXPECT_EQ(order->lines.at(0).unitPrice, 1500) << "the price the sender saw";
    EXPECT_EQ(order->lines.at(0).qty, 2);
    EXPECT_EQ(order->lines.at(0).modifiers.at(0).optionId, cream);
    EXPECT_EQ(order->total(), 3000);
    EXPECT_EQ(onDb([](Connection& c) { return selectRows<GiftRow>(c).front().orderId; }), QStringLiteral("gift-g1"));
    EXPECT_EQ(entries("gift_accepted"), QStringList{QStringLiteral("2: 2\u00D7 Хоол Pie ← 1")});
    // A second "yes" returns the accepted gift and places no second order.
    EXPECT_EQ(respond(t2, "g1", true).status, GiftStatus::accepted);
    EXPECT_EQ(orderRows().size(), 1u);
}

TEST_F(SocialGiftsTest, AGiftExpiresOnceTenMinutesHavePassed)
{
    const QDateTime sent = now;
    send("answered");
    send("swept");
    now = sent.addSecs(SocialService::kGiftAnswerSecs);
    // At exactly the limit the sweep leaves both gifts alone, so the events heard are still just
    // the two sends.
    runTask(social.expireOldGifts());
    EXPECT_EQ(heardNow(), (Events{"GiftChanged answered pending", "GiftChanged swept pending"}));

    now = sent.addSecs(SocialService::kGiftAnswerSecs + 1);
    // The gift expires at the moment of the answer, before any sweep has run, so a late "yes"
    // cannot become an order. The sweep then settles the other gift and does not announce this one
    // again.
    EXPECT_EQ(respond(t2, "answered", true).status, GiftStatus::expired);
    runTask(social.expireOldGifts());
    EXPECT_EQ(heardNow(), (Events{"GiftChanged answered expired", "GiftChanged swept expired"}));
    EXPECT_TRUE(orderRows().empty());
    EXPECT_EQ(respond(t2, "swept", true).status, GiftStatus::expired);
}

TEST_F(SocialGiftsTest, AGiftFailsWhenTheSenderLeftOrTheDishCanNoLongerBeServed)
{
    send("left");
    send("sold");
    runTask(social.endSession(t2));
    heardNow();
    enter(t2);
    // Ending a session settles the gifts of that table, so both are put back to pending in the
    // database to reach the states this test is about.
    onDb([&](Connection& c) { updateRows(c, GiftsCompanion().set<&GiftRow::status>(GiftStatus::pending), "1 = 1"); });
    // The host restarted: table 1's phones have no session and nobody seated them.
    runTask(social.endSession(t1));
    onDb([&](Connection& c) { updateRows(c, GiftsCompanion().set<&GiftRow::status>(GiftStatus::pending), "1 = 1"); });
    heardNow();
    // With the sender gone the receiver gets an error, but the gift is settled as failed all the
    // same. The other gift is untouched and still pending for the second half.
    EXPECT_EQ(phoneRefusal([&] { respond(t2, "left", true); }), "not_available: The table that sent this gift has left");
    EXPECT_EQ(heardNow(), Events{"GiftChanged left failed"});
    EXPECT_EQ(entries("gift_failed"), QStringList{"2: sender left"});

    // A visit makes the sender present again without a phone session, so the dish is the one
    // reason left to fail.
    openVisit(t1);
    setItem([](ItemsCompanion& v) { v.set<&MenuItem::soldOut>(true); });
    const Gift failed = respond(t2, "sold", true);
    EXPECT_EQ(failed.status, GiftStatus::failed) << "the phone gets the failed gift, not an error";
    EXPECT_EQ(heardNow(), Events{"GiftChanged sold failed"});
    // The reason is logged under the receiving table: the missing sender for one gift, the dish
    // for the other.
    EXPECT_EQ(entries("gift_failed"), (QStringList{"2: sender left", "2: Pie"}));
    EXPECT_TRUE(orderRows().empty());
}

TEST_F(SocialGiftsTest, ClosingTheSendersVisitExpiresItsPendingGiftsAtOnce)
{
    openVisit(t1);
    send("g1");
    storeMessage(t1, t2, now);
    heardNow();
    runTask(floor.closeVisit(t1));
    // closeVisit() returns before the social service has finished its own work on the closing.
    // SocialChanged is the last of those events, so the test waits for it. It looks into `said`
    // directly because heardNow() would empty the list on each try.
    ASSERT_TRUE(runUntil([&] {
        test::processEvents();
        return std::find(said.begin(), said.end(), "SocialChanged") != said.end();
    }));
    EXPECT_EQ(heardNow(), (Events{"TableClosed 1", "TableChanged 1", "GiftChanged g1 expired", "ChatCleared 1", "SocialChanged"}));
    EXPECT_EQ(respond(t2, "g1", true).status, GiftStatus::expired);
    EXPECT_EQ(heardNow(), Events{});
}

TEST_F(SocialGiftsTest, TablesRacingToAnswerAndExpireAGiftSettleItOnce)
{
    // The receiver accepts while the sender's session ends, both ways round.
    for (const bool acceptFirst : {true, false}) {
        const QString id = acceptFirst ? QStringLiteral("first") : QStringLiteral("second");
        // The round before ended by closing the visit, so the sender has to be seated again each
        // time.
        openVisit(t1);
        sendGift(t1, request(id, t2));
        heardNow();
        std::optional<Gift> answer;
        // The captures live in the lambda object and not in the coroutine. The lambda is therefore
        // a named variable that outlasts the task; called as a temporary it would leave the
        // coroutine with dangling references.
        auto answering = [&]() -> QCoro::Task<> {
            auto responding = social.respond(t2, id, true);
            answer = co_await responding;
        };
        auto ending = [&]() -> QCoro::Task<> {
            auto closing = social.endSession(t1);
            co_await closing;
        };
        // A QCoro task starts running when it is created, so the order of the two emplace calls
        // decides which side begins. The optionals allow that order to be chosen at run time.
        std::optional<QCoro::Task<>> one;
        std::optional<QCoro::Task<>> two;
        if (acceptFirst) {
            one.emplace(answering());
            two.emplace(ending());
        } else {
            one.emplace(ending());
            two.emplace(answering());
        }
        ASSERT_TRUE(runUntil([&] { return answer.has_value() && one->isReady() && two->isReady(); }));
        const Events heard = heardNow();
        // Whichever side wins, the gift may change state once. Two changes would mean that
        // accepting and expiring both believed they had settled it.
        const auto settled = std::count_if(heard.begin(), heard.end(),
                                           [](const std::string& e) { return e.starts_with("GiftChanged"); });
        EXPECT_EQ(settled, 1) << acceptFirst;
        // Asking again returns the stored state, which must agree with what the receiver was told
        // during the race and with whether an order exists.
        const Gift stored = runTask(social.respond(t2, id, true));
        EXPECT_EQ(stored.status, answer->status);
        const bool ordered = runTask(floor.order(QStringLiteral("gift-") + id)).has_value();
        EXPECT_EQ(ordered, stored.status == GiftStatus::accepted);
        // Either outcome is right, as the test does not fix who wins; pending or failed would not
        // be.
        EXPECT_TRUE(stored.status == GiftStatus::accepted || stored.status == GiftStatus::expired);
        runTask(floor.closeVisit(t1));
        ASSERT_TRUE(runUntil([&] {
            test::processEvents();
            return std::find(said.begin(), said.end(), "SocialChanged") != said.end();
        })) << "the close has ended table 1's session";
    }

    // Two phones of the receiving table accept at once as the sweep expires the gift.
    send("both");
    now = now.addSecs(SocialService::kGiftAnswerSecs + 1);
    heardNow();
    // All three tasks are started before one is awaited, so they overlap. Both phones must get the
    // expired gift and no error, and the change is announced once.
    auto a = social.respond(t2, QStringLiteral("both"), true);
    auto b = social.respond(t2, QStringLiteral("both"), true);
    auto sweep = social.expireOldGifts();
    EXPECT_EQ(runTask(std::move(a)).status, GiftStatus::expired);
    EXPECT_EQ(runTask(std::move(b)).status, GiftStatus::expired);
    runTask(std::move(sweep));
    EXPECT_EQ(heardNow(), Events{"GiftChanged both expired"});
}

TEST_F(SocialGiftsTest, ATableSeesItsFiftyLatestGiftsSinceItsPartyBegan)
{
    const QDateTime start = now;
    // Written directly because the service would refuse a fourth pending gift. Gift i is dated 61
    // − i seconds before the start, so g0 is 61 s old and g59 is 2 s old. Odd ones go from table 1
    // to 3, even ones from 3 to 2.
    onDb([&](Connection& c) {
        for (int i = 0; i < 60; ++i) {
            insertRow(c, GiftsCompanion()
                             .set<&GiftRow::id>(QStringLiteral("g%1").arg(i))
                             .set<&GiftRow::fromTableId>(i % 2 ? t1 : t3)
                             .set<&GiftRow::toTableId>(i % 2 ? t3 : t2)
                             .set<&GiftRow::line>(QStringLiteral("{}"))
                             .set<&GiftRow::itemName>(test::kDumplings)
                             .set<&GiftRow::qty>(1)
                             .set<&GiftRow::total>(100)
                             .set<&GiftRow::status>(GiftStatus::pending)
                             .set<&GiftRow::createdAt>(start.addSecs(i - 61)));
        }
    });
    const auto gifts = runTask(social.giftsFor(t1));
    // Table 1 has the 30 odd gifts. The oldest, g1, is exactly 60 s old and still included, and
    // the list runs newest first.
    ASSERT_EQ(gifts.size(), 30u) << "its own half, from a minute before its session began";
    EXPECT_EQ(gifts.front().id, QStringLiteral("g59"));
    EXPECT_EQ(gifts.back().id, QStringLiteral("g1"));
    EXPECT_EQ(runTask(social.giftsFor(t2)).size(), 29u) << "the oldest, 61 s before, is the earlier party's";
    // Table 3 is sender or receiver of all 60, so here the limit of 50 takes effect.
    EXPECT_EQ(runTask(social.giftsFor(t3)).size(), 50u) << "no session: the last 3 hours, at most 50";
}

} // namespace
} // namespace ostrel
