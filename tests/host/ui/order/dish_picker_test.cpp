// The dish picker: what a search lists, the caller's set, and its dialog.
#include "dialog_window.h"
#include "host/ui/order/dish_picker.h"
#include "run_task.h"

#include <QStringList>
#include <QTest>

namespace ostrel {
namespace {

// Both names go through fromUtf8 because the Mongolian literals are UTF-8 bytes, which a Latin-1
// conversion would garble.
LText names(const char* english, const char* mongolian)
{
    return LText({{QStringLiteral("en"), QString::fromUtf8(english)}, {QStringLiteral("mn"), QString::fromUtf8(mongolian)}});
}

// Mongolian first; a hidden, a sold-out and an off-today dish; a dish without a category and
// one whose category is not on the menu.
MenuSnapshot pickerMenu()
{
    MenuSnapshot menu;
    menu.today = QStringLiteral("2026-03-06");
    menu.settings.defaultLanguage = QStringLiteral("mn");
    // The categories stand in the order 2, 1, 0, so a list sorted by id would fail the tests.
    // Category 0 is on the menu, yet dish 14 under it is expected in no result: id 0 counts as no
    // category, even when a category row matches it.
    menu.categories = {{.id = 2, .name = names("Soups", "Шөл")}, {.id = 1, .name = names("Mains", "Үндсэн")},
                       {.id = 0, .name = names("Loose", "Сул")}};
    // Dishes 11, 12 and 13 are hidden, sold out and off today, and the tests still expect them in
    // the list. Only 14 and 15 are left out, and that is because of their categories.
    menu.items = {
        {.id = 10, .categoryId = 1, .name = names("Steamed Dumplings", "Бууз"), .price = 9000},
        {.id = 11, .categoryId = 2, .name = names("Noodle Soup", "Гурилтай шөл"), .price = 12000, .visible = false},
        {.id = 12, .categoryId = 1, .name = names("Fried Dumplings", "Хуушуур"), .price = 8000, .soldOut = true},
        {.id = 13, .categoryId = 2, .name = names("Milk Tea", "Сүүтэй цай"), .price = 2000, .offDate = menu.today},
        {.id = 14, .categoryId = 0, .name = names("Bread", "Талх"), .price = 1000},
        {.id = 15, .categoryId = 9, .name = names("Dumpling Box", "Хайрцаг"), .price = 1000},
    };
    return menu;
}

// Each category's name in the default language, then its dishes' ids.
QStringList listed(const MenuSnapshot& menu, const char* search, std::optional<std::int64_t> excluded = std::nullopt)
{
    QStringList out;
    for (const DishPickerSection& section : pickerSections(menu, QString::fromUtf8(search), excluded)) {
        // The heading is written even for a section without dishes, so an empty section would show
        // up as a lone name and fail the comparison.
        out << section.category.name.of(QStringLiteral("mn"));
        for (const MenuItem& dish : section.dishes)
            out << QString::number(dish.id);
    }
    return out;
}

TEST(DishPicker, ListsByCategoryInMenuOrderMatchingAnyLanguageInAnyCase)
{
    const MenuSnapshot menu = pickerMenu();
    struct Case {
        const char* search;
        std::optional<std::int64_t> excluded;
        QStringList expected;
    };
    // The padded capitals check that the search is trimmed and ignores case. "dumpl" fits dishes
    // 10, 12 and 15, but 10 is excluded and 15 has no listed category, which leaves 12. "шөл"
    // finds dish 11 by its own name and not dish 13, whose category bears that name, so category
    // names are not searched.
    const Case cases[] = {
        {"", std::nullopt, {"Шөл", "11", "13", "Үндсэн", "10", "12"}},
        {"  DUMPLINGS ", std::nullopt, {"Үндсэн", "10", "12"}},
        {"dumpl", 10, {"Үндсэн", "12"}},
        {"шөл", std::nullopt, {"Шөл", "11"}},
        {"pizza", std::nullopt, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(menu, c.search, c.excluded), c.expected) << c.search;
}

TEST(DishPicker, TicksChangeTheSetInTickOrderAndTheCountCountsHiddenIds)
{
    setCurrentStaffLanguage(QStringLiteral("en"));
    DishPickerModel picker;
    picker.setMenu(std::make_shared<const MenuSnapshot>(pickerMenu()));
    // Id 99 is no dish on this menu. It must stay in the set and in the count until it is toggled
    // off, or a caller would lose ids that the list cannot show.
    picker.setChosen({99});
    int changes = 0;
    // Connected after setChosen, so the count below covers the search and the four toggles only.
    QObject::connect(&picker, &DishPickerModel::changed, [&] { ++changes; });

    picker.setSearch(QStringLiteral("milk"));
    picker.toggle(13);
    // The search "milk" hides dish 10, but toggle works on ids and not on visible rows, so 10
    // joins the set all the same.
    picker.toggle(10);
    EXPECT_EQ(picker.chosen(), (std::vector<std::int64_t>{99, 13, 10}));
    EXPECT_EQ(picker.countText(), QStringLiteral("3 dishes chosen"));
    // One dish matches and the row count is 1, so category headings are not rows of this model.
    EXPECT_EQ(picker.rowCount(), 1);
    EXPECT_TRUE(picker.data(picker.index(0), DishPickerModel::TickedRole).toBool());
    picker.toggle(99);
    picker.toggle(13);
    EXPECT_EQ(picker.countText(), QStringLiteral("1 dish chosen"));
    // One signal for each toggle, and none for the change of search.
    EXPECT_EQ(changes, 4);
}

class PickDishes : public ::testing::Test {
protected:
    test::DialogWindow ui;
    // The outer optional tells whether the dialog has answered at all, the inner one whether it
    // gave a choice. Closing the dialog sets the outer and leaves the inner empty.
    std::optional<std::optional<std::vector<std::int64_t>>> answer;
    std::vector<std::int64_t> callers{10};

    // Runs up to the co_await and stays suspended while the dialog is open. The tests keep the
    // returned task and poll answer through runUntil.
    QCoro::Task<> ask()
    {
        auto asking = pickDishes(ui.screen, std::make_shared<const MenuSnapshot>(pickerMenu()), QStringLiteral("Goes well with"),
                                 12, callers);
        answer = co_await asking;
    }
    // Calls back() on the open dialogs, so there must be at least one. The waits below test the
    // size first and rely on && to stop there; a null result means the model is not there yet.
    DishPickerModel* picker() { return ui.openDialogs().back()->findChild<DishPickerModel*>(); }
};

TEST_F(PickDishes, EnterInTheSearchGivesTheDialogsChoiceWithoutTheExcludedDish)
{
    auto asking = ask();
    // Keys are sent to the window and go to the item with focus, so the wait includes
    // activeFocusItem.
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1 && picker() && ui.window->activeFocusItem(); }));
    // Dishes 10, 11 and 13; dish 12 is the one passed as excluded.
    EXPECT_EQ(picker()->rowCount(), 3);
    picker()->toggle(13);

    QTest::keyClick(ui.window.get(), Qt::Key_Return);
    ASSERT_TRUE(test::runUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::optional(std::vector<std::int64_t>{10, 13}));
}

TEST_F(PickDishes, DishesAreFoundTickedAndUntickedByKeysAlone)
{
    auto asking = ask();
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1 && picker() && ui.window->activeFocusItem(); }));
    const auto type = [this](const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(ui.window.get(), *c);
    };
    type("milk");
    QTest::keyClick(ui.window.get(), Qt::Key_Down);
    QTest::keyClick(ui.window.get(), Qt::Key_Space);
    EXPECT_EQ(picker()->chosen(), (std::vector<std::int64_t>{10, 13})) << "Down reaches the first dish found, Space ticks it";
    // Back to the search field, so that the four Backspaces below erase "milk" letter by letter
    // and bring back the whole list.
    QTest::keyClick(ui.window.get(), Qt::Key_Up);

    for (int i = 0; i < 4; ++i)
        QTest::keyClick(ui.window.get(), Qt::Key_Backspace);
    // The full list reads 11, 13, 10, so the second Down lands on 13, which was ticked above.
    QTest::keyClick(ui.window.get(), Qt::Key_Down);
    QTest::keyClick(ui.window.get(), Qt::Key_Down);
    QTest::keyClick(ui.window.get(), Qt::Key_Space);
    EXPECT_EQ(picker()->chosen(), std::vector<std::int64_t>{10}) << "Down reaches the second dish, Space unticks it";
    QTest::keyClick(ui.window.get(), Qt::Key_Down);
    QTest::keyClick(ui.window.get(), Qt::Key_Return);
    EXPECT_EQ(picker()->chosen(), std::vector<std::int64_t>{}) << "Enter in the list ticks or unticks";
    // Ticks dish 10 again. The focus is on the third row, so it takes two Ups to reach the first
    // row and one more to reach the search.
    QTest::keyClick(ui.window.get(), Qt::Key_Space);
    QTest::keyClick(ui.window.get(), Qt::Key_Up);
    QTest::keyClick(ui.window.get(), Qt::Key_Up);
    QTest::keyClick(ui.window.get(), Qt::Key_Up);
    type("x");
    EXPECT_EQ(ui.window->activeFocusItem()->property("text").toString(), QStringLiteral("x")) << "Up from the first dish is the search";
    const std::vector<std::int64_t> chosen = picker()->chosen();
    QTest::keyClick(ui.window.get(), Qt::Key_Return);
    ASSERT_TRUE(test::runUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::optional(chosen)) << "Enter in a search with text presses Done";
}

TEST_F(PickDishes, ClosingWithoutDoneGivesNothing)
{
    auto asking = ask();
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1 && picker(); }));
    // Unticks the caller's only dish, so the answer must be nothing at all and not the changed,
    // empty set.
    picker()->toggle(10);
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    ASSERT_TRUE(test::runUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
}

} // namespace
} // namespace ostrel
