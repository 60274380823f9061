// The options dialog: the choice rules through its rows, and the dialog awaited from C++.
#include "dialog_window.h"
#include "host/ui/order/options_choice.h"
#include "run_task.h"

namespace ostrel {
namespace {

LText en(const char* text)
{
    return LText::single(QStringLiteral("en"), QString::fromUtf8(text));
}

// A required single choice (rows 0-2) and up to two extras (rows 3-5).
const std::vector<ModifierGroup> kGroups{
    {.id = 1, .name = en("Size"), .minSelect = 1, .maxSelect = 1,
     .options = {{.id = 11, .name = en("S")}, {.id = 12, .name = en("M"), .priceDelta = 150}, {.id = 13, .name = en("L")}}},
    {.id = 2, .name = en("Extras"), .minSelect = 0, .maxSelect = 2,
     .options = {{.id = 21, .name = en("Egg")}, {.id = 22, .name = en("Rice")}, {.id = 23, .name = en("Salad")}}},
};
// Amounts are in hundredths here: 150 reads as $1.50.
const MoneyFormat kDollars{QStringLiteral("$"), 2, true};

TEST(OptionsChoice, TapsFollowTheGroupRulesAndIdsComeInGroupOrder)
{
    struct Case {
        const char* name;
        std::vector<int> taps;
        bool valid;
        std::vector<std::int64_t> ids;
    };
    // Taps are row numbers counted through both groups. In {3, 4, 3, 5, 1} Egg and Rice go on, Egg
    // comes off, Salad takes the free place and M is the size, giving 12, 22, 23. In {3, 4, 5} the
    // last tap changes nothing as two extras are the limit, and the choice stays invalid because
    // no size was tapped.
    const Case cases[] = {
        {"nothing tapped", {}, false, {}},
        {"one size", {0}, true, {11}},
        {"another size moves the choice", {0, 1}, true, {12}},
        {"the chosen size tapped again stays", {1, 1}, true, {12}},
        {"a third extra waits for one to go", {3, 4, 5}, false, {21, 22}},
        {"an extra tapped off makes room", {3, 4, 3, 5, 1}, true, {12, 22, 23}},
        {"ids follow the groups, not the taps", {5, 3, 2}, true, {13, 21, 23}},
    };
    for (const Case& c : cases) {
        // A new choice for each case, as taps add up within one object.
        OptionsChoice choice(kGroups, QStringLiteral("en"), kDollars);
        for (const int row : c.taps)
            choice.toggle(row);
        EXPECT_EQ(choice.valid(), c.valid) << c.name;
        EXPECT_EQ(choice.chosenIds(), c.ids) << c.name;
    }
}

TEST(OptionsChoice, HeadersMarkRequiredGroupsAndOnlyExtraPricesShow)
{
    // The word "required" comes in the staff language, while the group's name follows the language
    // passed in.
    setCurrentStaffLanguage(QStringLiteral("en"));
    EXPECT_EQ(optionGroupHeader(kGroups[0], QStringLiteral("en")), QStringLiteral("Size (required)"));
    EXPECT_EQ(optionGroupHeader(kGroups[1], QStringLiteral("en")), QStringLiteral("Extras"));
    EXPECT_EQ(optionPriceText(150, kDollars), QStringLiteral("+$1.50"));
    // A free option shows no price text, and a reduction puts its minus before the currency sign.
    EXPECT_EQ(optionPriceText(0, kDollars), QString());
    EXPECT_EQ(optionPriceText(-50, kDollars), QStringLiteral("-$0.50"));
}

class PickOptions : public ::testing::Test {
protected:
    test::DialogWindow ui;
    // The outer optional is set once the dialog has answered; the inner one is empty when it was
    // closed without adding.
    std::optional<std::optional<std::vector<std::int64_t>>> answer;

    QCoro::Task<> ask(std::vector<ModifierGroup> groups)
    {
        auto asking = pickOptions(ui.screen, {.id = 5, .name = en("Soup")}, std::move(groups), QStringLiteral("en"), kDollars);
        answer = co_await asking;
    }
};

TEST_F(PickOptions, AddWaitsForTheRequiredChoiceAndGivesTheChosenIds)
{
    auto asking = ask(kGroups);
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    QObject* add = ui.control("add");
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->property("enabled").toBool());
    auto* choice = ui.openDialogs().back()->property("choice").value<OptionsChoice*>();
    // Rice belongs to the optional group, so Add stays disabled until a size is chosen.
    choice->toggle(4);
    EXPECT_FALSE(add->property("enabled").toBool());
    choice->toggle(2);
    EXPECT_TRUE(add->property("enabled").toBool());

    // This emits the signal directly and involves no mouse press, so it says nothing about whether
    // the button was enabled. The checks above cover that.
    QMetaObject::invokeMethod(add, "clicked");
    ASSERT_TRUE(test::runUntil([&] { return answer.has_value(); }));
    // Rice was tapped before the size, but 13 comes first because ids follow the groups.
    EXPECT_EQ(*answer, std::optional(std::vector<std::int64_t>{13, 22}));
}

TEST_F(PickOptions, NothingChosenFromOptionalGroupsIsAnEmptyListNotACancel)
{
    // With only the optional group, a choice with nothing tapped is already valid, so Add can be
    // pressed at once.
    auto adding = ask({kGroups[1]});
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    QMetaObject::invokeMethod(ui.control("add"), "clicked");
    ASSERT_TRUE(test::runUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::optional(std::vector<std::int64_t>{}));

    // Without the reset the next wait for an answer would end at once on the first dialog's
    // result.
    answer.reset();
    auto cancelling = ask({kGroups[1]});
    // A count of exactly one also requires that the first dialog is no longer among the open ones.
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    ASSERT_TRUE(test::runUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
}

} // namespace
} // namespace ostrel
