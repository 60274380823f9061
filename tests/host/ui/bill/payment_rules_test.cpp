// The payment dialog's arithmetic: split, due, change and the parts handed back.
#include "host/ui/bill/payment_rules.h"

#include <gtest/gtest.h>

namespace ostrel {

// Shows a payment readably in failed expectations.
void PrintTo(const PaymentResult& result, std::ostream* out)
{
    *out << "guest " << result.guestNo.value_or(-1) << ":";
    for (const FloorService::PaymentPart& p : result.parts)
        *out << ' ' << p.method.toStdString() << ' ' << p.amount;
}

namespace {

using Part = FloorService::PaymentPart;
using Parts = std::vector<Part>;

// Amounts in this file are integers in the currency's smallest unit. With 0 decimals 12000 reads
// "12000"; with 2 decimals 1234 reads "12.34".
const MoneyFormat kWhole{QStringLiteral("₮"), 0, false};
const MoneyFormat kCents{QStringLiteral("$"), 2, true};

PaymentInputs bill(std::int64_t remaining, std::int64_t total = 0, std::int64_t sharesPaid = 0,
                   const MoneyFormat& money = kWhole)
{
    // A total of 0 stands for "same as remaining", a bill nobody has paid towards yet. Cases where
    // part is already paid must pass their total, as in bill(3332, 10000).
    return {.remaining = remaining, .total = total ? total : remaining, .sharesPaid = sharesPaid, .money = money};
}

// The draft with its parts replaced by these (method, typed text) pairs.
void enter(PaymentDraft& draft, const std::vector<std::pair<const char*, const char*>>& parts)
{
    // A new draft already holds one part, so only the parts after the first are added. Calling
    // this on a draft with more parts would leave the extra ones unfilled.
    for (size_t i = 1; i < parts.size(); ++i)
        draft.addPart();
    for (size_t i = 0; i < parts.size(); ++i) {
        // The setters take a part's key, not its index, so the key is looked up by position first.
        const int key = draft.parts()[i].key;
        draft.setMethod(key, QString::fromLatin1(parts[i].first));
        draft.setText(key, QString::fromLatin1(parts[i].second));
    }
}

TEST(PaymentDraft, DueChangeProblemAndPartsToStore)
{
    // One payment as staff would enter it, then what the draft must answer. Amounts typed are
    // text, so the table also covers parsing; due, change and stored are in smallest units.
    struct Case {
        const char* name;
        PaymentInputs in;
        PaymentWay way;
        std::int64_t people;
        std::vector<std::pair<const char*, const char*>> parts;
        std::int64_t due;
        std::int64_t change;
        PaymentProblem problem;
        // What payment() hands back: parts with the change already taken off, and without those
        // that are unreadable or reduced to nothing.
        Parts stored;
    };
    // Change comes off the cash parts from the last to the first, and a card part is never
    // reduced. With 6000 cash, 1000 card and 1000 cash against 5000, the change is 3000: the last
    // cash part goes entirely, the first gives 2000 and keeps 4000. A card amount is measured
    // against the whole remaining bill, not the split due: 15000 against 12000 is refused, while
    // 5000 against a due of 4000 passes. An even split shares the total less sharesPaid: (10000 -
    // 4000) / 4 = 1500.
    const std::vector<Case> cases{
        {"exact cash", bill(12000), PaymentWay::whole, 2, {{"cash", "12000"}}, 12000, 0, PaymentProblem::none, {{12000, "cash"}}},
        {"cash overpaid", bill(12000), PaymentWay::whole, 2, {{"cash", "20000"}}, 12000, 8000, PaymentProblem::none, {{12000, "cash"}}},
        {"card over the bill", bill(12000), PaymentWay::whole, 2, {{"card", "15000"}}, 12000, 0, PaymentProblem::tooMuchByCard, {{15000, "card"}}},
        {"card over the bill, split", bill(12000), PaymentWay::even, 3, {{"card", "15000"}}, 4000, 0, PaymentProblem::tooMuchByCard, {{15000, "card"}}},
        {"card over the due, within the bill", bill(12000), PaymentWay::even, 3, {{"card", "5000"}}, 4000, 0, PaymentProblem::none, {{5000, "card"}}},
        {"empty part", bill(12000), PaymentWay::whole, 2, {{"cash", ""}}, 12000, 0, PaymentProblem::missingAmount, {}},
        {"unreadable part", bill(12000), PaymentWay::whole, 2, {{"card", "1000"}, {"cash", "1.2.3"}}, 12000, 0, PaymentProblem::missingAmount, {{1000, "card"}}},
        {"change from the last cash part", bill(9000), PaymentWay::whole, 2, {{"cash", "5000"}, {"cash", "10000"}}, 9000, 6000, PaymentProblem::none, {{5000, "cash"}, {4000, "cash"}}},
        {"change only from cash", bill(9000), PaymentWay::whole, 2, {{"card", "4000"}, {"cash", "10000"}}, 9000, 5000, PaymentProblem::none, {{4000, "card"}, {5000, "cash"}}},
        {"a cash part used up by change", bill(9000), PaymentWay::whole, 2, {{"cash", "9000"}, {"cash", "3000"}}, 9000, 3000, PaymentProblem::none, {{9000, "cash"}}},
        {"change reaches past a card part", bill(5000), PaymentWay::whole, 2, {{"cash", "6000"}, {"card", "1000"}, {"cash", "1000"}}, 5000, 3000, PaymentProblem::none, {{4000, "cash"}, {1000, "card"}}},
        {"less than due", bill(9000), PaymentWay::whole, 2, {{"qr", "3000"}}, 9000, 0, PaymentProblem::none, {{3000, "qr"}}},
        {"cents, rounded up per person", bill(10000, 10000, 0, kCents), PaymentWay::even, 3, {{"cash", "40"}}, 3334, 666, PaymentProblem::none, {{3334, "cash"}}},
        {"cents typed with a comma", bill(10000, 10000, 0, kCents), PaymentWay::whole, 2, {{"card", "12,5"}}, 10000, 0, PaymentProblem::none, {{1250, "card"}}},
        {"the last person's smaller due", bill(3332, 10000, 0, kCents), PaymentWay::even, 3, {{"cash", "33.32"}}, 3332, 0, PaymentProblem::none, {{3332, "cash"}}},
        {"even split of what guests left", bill(6000, 10000, 4000), PaymentWay::even, 4, {{"cash", "1500"}}, 1500, 0, PaymentProblem::none, {{1500, "cash"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentDraft draft(c.in);
        // The way and the number of people come before the amounts, because changing the way can
        // cut the draft back to one part and refill its text.
        draft.setWay(c.way);
        draft.setPeople(c.people);
        enter(draft, c.parts);
        EXPECT_EQ(draft.due(), c.due);
        EXPECT_EQ(draft.change(), c.change);
        EXPECT_EQ(draft.problem(), c.problem);
        // No case lets guests pay their own share, so the guest number stays empty. The parts are
        // compared even where problem() reports something.
        EXPECT_EQ(draft.payment(), (PaymentResult{std::nullopt, c.stored}));
    }
}

TEST(PaymentDraft, OpensWithTheWholeRestInOneCashPart)
{
    PaymentDraft draft(bill(12000));
    ASSERT_EQ(draft.parts().size(), 1u);
    EXPECT_EQ(draft.parts()[0].method, QStringLiteral("cash"));
    EXPECT_EQ(draft.parts()[0].text, QStringLiteral("12000"));
    EXPECT_EQ(draft.way(), PaymentWay::whole);
    // Without guest shares in the inputs, paying one's own is not offered.
    EXPECT_EQ(draft.ways(), (std::vector{PaymentWay::whole, PaymentWay::even}));
    EXPECT_EQ(PaymentDraft(bill(1234, 1234, 0, kCents)).parts()[0].text, QStringLiteral("12.34"));
}

TEST(PaymentDraft, PeopleStayFromTwoToTwenty)
{
    // A missing party size starts at 2, and sizes outside the range are pulled to its nearer end:
    // 1 gives 2 and 25 gives 20.
    const std::vector<std::pair<std::optional<std::int64_t>, std::int64_t>> starts{{std::nullopt, 2}, {1, 2}, {6, 6}, {25, 20}};
    for (const auto& [party, people] : starts) {
        PaymentInputs in = bill(1000);
        in.partySize = party;
        EXPECT_EQ(PaymentDraft(in).people(), people);
    }
    PaymentDraft draft(bill(1000));
    // The setter keeps the same range as the constructor, so an out-of-range number is moved to
    // the limit, not ignored or stored.
    draft.setPeople(1);
    EXPECT_EQ(draft.people(), 2);
    draft.setPeople(21);
    EXPECT_EQ(draft.people(), 20);
}

TEST(PaymentDraft, EvenSplitOfZeroAndTheLastPersonsPart)
{
    PaymentDraft draft(bill(10000));
    draft.setWay(PaymentWay::even);
    draft.setPeople(3);
    // 10000 / 3 is rounded up to 3334, so two people pay 6668 and the last one owes the 3332 that
    // is left.
    EXPECT_EQ(draft.evenPart(), 3334);
    EXPECT_EQ(draft.lastPersonPays(), 3332);
    EXPECT_EQ(draft.parts()[0].text, QStringLiteral("3334"));

    PaymentDraft empty(bill(0));
    empty.setWay(PaymentWay::even);
    EXPECT_EQ(empty.evenPart(), 0);
    EXPECT_EQ(empty.lastPersonPays(), 0);
    // With nothing due the field is left blank, not filled with "0".
    EXPECT_EQ(empty.parts()[0].text, QString());
}

TEST(PaymentDraft, EachPaysOwnChoosesAGuestWhoStillOwes)
{
    // Only 3000 is left on the bill, less than the 4000 of guest 1, so the test also shows that a
    // guest's due is capped by the remaining amount.
    PaymentInputs in = bill(3000, 9000, 0);
    in.shares = {{1, QStringLiteral("Saraa"), 4000}, {2, QStringLiteral("Bold"), 0}, {0, QStringLiteral("Whole table"), 500}};
    PaymentDraft draft(in);
    ASSERT_EQ(draft.ways().size(), 3u);

    draft.setMethod(draft.parts()[0].key, QStringLiteral("card"));
    draft.addPart();
    draft.setWay(PaymentWay::own);
    // The first part stays with its method; nobody chosen yet, so nothing is due.
    ASSERT_EQ(draft.parts().size(), 1u);
    EXPECT_EQ(draft.parts()[0].method, QStringLiteral("card"));
    EXPECT_EQ(draft.parts()[0].text, QString());
    EXPECT_EQ(draft.problem(), PaymentProblem::chooseGuest);

    // Choosing the guest fills in the smaller of the share and the rest, min(4000, 3000) = 3000,
    // and the payment then carries guest number 1.
    draft.choose(1);
    EXPECT_EQ(draft.parts()[0].text, QStringLiteral("3000"));
    EXPECT_EQ(draft.payment(), (PaymentResult{1, {{3000, "card"}}}));

    // Leaving this way forgets the chosen guest; otherwise an even part would be booked to that
    // guest.
    draft.setWay(PaymentWay::even);
    EXPECT_EQ(draft.chosenGuest(), std::nullopt);
    EXPECT_EQ(draft.payment().guestNo, std::nullopt);

    // With just guest 1 and an entry for guest 0 left, paying one's own is no longer offered,
    // although guest 1 still owes 4000.
    in.shares.resize(2);
    in.shares[1].guestNo = 0;
    EXPECT_EQ(PaymentDraft(in).ways().size(), 2u);
}

TEST(PaymentDraft, AnAddedPartTakesTheOtherMethodAndWhatIsMissing)
{
    PaymentDraft draft(bill(9000));
    draft.setText(draft.parts()[0].key, QStringLiteral("5000"));
    // The new part is filled with 9000 - 5000 = 4000. The next one finds the due covered and
    // starts blank.
    draft.addPart();
    EXPECT_EQ(draft.parts()[1].method, QStringLiteral("card"));
    EXPECT_EQ(draft.parts()[1].text, QStringLiteral("4000"));
    draft.addPart();
    EXPECT_EQ(draft.parts()[2].method, QStringLiteral("cash"));
    EXPECT_EQ(draft.parts()[2].text, QString());

    draft.removePart(draft.parts()[1].key);
    ASSERT_EQ(draft.parts().size(), 2u);
    EXPECT_EQ(draft.parts()[1].method, QStringLiteral("cash"));
    draft.removePart(draft.parts()[0].key);
    // The key is read again because the first part is now a different one. Removing the last
    // remaining part does nothing, so a draft keeps at least one.
    draft.removePart(draft.parts()[0].key);
    EXPECT_EQ(draft.parts().size(), 1u);
}

// A new order while the dialog is open: the split stays, a filled-in amount follows the bill,
// and an amount staff typed stays as typed.
TEST(PaymentDraft, FollowsTheBillKeepingWhatStaffChoseAndTyped)
{
    PaymentDraft split(bill(2400, 2400, 0, kCents));
    split.setWay(PaymentWay::even);
    EXPECT_EQ(split.parts().front().text, "12.00");
    // Two people is the default, so the filled-in text moves from 2400 / 2 = 12.00 to 2450 / 2 =
    // 12.25.
    split.follow(bill(2450, 2450, 0, kCents));
    EXPECT_EQ(split.way(), PaymentWay::even);
    EXPECT_EQ(split.due(), 1225);
    EXPECT_EQ(split.parts().front().text, "12.25");

    PaymentDraft typed(bill(2400, 2400, 0, kCents));
    enter(typed, {{"cash", "30.00"}});
    typed.follow(bill(2450, 2450, 0, kCents));
    EXPECT_EQ(typed.parts().front().text, "30.00");
    // The typed text stays but the change is worked out against the new bill: 3000 - 2450 = 550.
    EXPECT_EQ(typed.change(), 550);
}

} // namespace
} // namespace ostrel
