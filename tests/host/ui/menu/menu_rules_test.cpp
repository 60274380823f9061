// The Menu page's texts and rules apart from any screen.
#include "host/services/menu/menu_file.h"
#include "host/texts/host_texts.h"
#include "host/ui/menu/menu_rules.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Checks the functions that turn menu data into staff texts, put dragged ids in order, and name
// and list menu files. Values go in and results are compared directly, with no host or page; only
// the file test touches the disk, in a temporary folder. The constructor sets the staff language
// to English first, because the expected texts are English.
class MenuRules : public ::testing::Test {
protected:
    MenuRules() { setCurrentStaffLanguage(QStringLiteral("en")); }
};

TEST_F(MenuRules, CategorySubtitlesShowCountVisibilityAndSchedule)
{
    struct Case {
        std::optional<int> from, to;
        std::vector<int> days;
        bool visible;
        int dishes;
        const char* expected;
    };
    // Times are minutes after midnight: 480 is 08:00 and 660 is 11:00, while 1320 to 120 runs past
    // midnight, from 22:00 to 02:00. All seven days read like no days at all, and a window that
    // ends where it starts, 600 to 600, is left out.
    const std::vector<Case> cases{
        {480, 660, {1, 2}, true, 3, "3 items · 08:00–11:00 · Mon, Tue"},
        {480, 660, {1, 2, 3, 4, 5, 6, 7}, true, 1, "1 item · 08:00–11:00"},
        {600, 600, {1, 2, 3, 4, 5, 6, 7}, true, 2, "2 items"},
        {std::nullopt, std::nullopt, {6, 7}, false, 0, "0 items · hidden · Sat, Sun"},
        {1320, 120, {}, true, 4, "4 items · 22:00–02:00"},
    };
    for (const Case& c : cases) {
        const MenuCategory category{.visible = c.visible, .availableFrom = c.from, .availableTo = c.to, .availableDays = c.days};
        EXPECT_EQ(categorySubtitle(category, c.dishes), QString::fromUtf8(c.expected));
    }
}

TEST_F(MenuRules, WeekdayNotesPricesAndDragOrder)
{
    EXPECT_EQ(itemDaysText({6, 7}), QStringLiteral("Only Sat, Sun"));
    EXPECT_EQ(itemDaysText({3, 7}), QStringLiteral("Only Wed, Sun"));
    EXPECT_EQ(itemDaysText({}), QString());
    EXPECT_EQ(itemDaysText({1, 2, 3, 4, 5, 6, 7}), QString());

    const MoneyFormat tugrik{QStringLiteral("₮"), 0, false};
    EXPECT_EQ(priceText(tugrik, 12000, 10800), QStringLiteral("12,000₮ → 10,800₮"));
    EXPECT_EQ(priceText(tugrik, 12000, 12000), QStringLiteral("12,000₮"));

    using Ids = std::vector<std::int64_t>;
    // Takes the id at the first position out and puts it in at the second: moving 1 from 0 to 2
    // leaves 2, 3, 1.
    EXPECT_EQ(movedIds({1, 2, 3}, 0, 2), (Ids{2, 3, 1}));
    EXPECT_EQ(movedIds({1, 2, 3}, 2, 0), (Ids{3, 1, 2}));
    EXPECT_EQ(movedIds({1, 2, 3}, 1, 1), (Ids{1, 2, 3}));
}

TEST_F(MenuRules, MenuFilesAreNamedByTheMinuteAndFoundByTheirExactEnding)
{
    EXPECT_EQ(menuFileName(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 59))), QStringLiteral("menu-2026-03-01-0905.ostrel.json"));

    QTemporaryDir folder;
    // The age is in seconds before now, so a larger number means an older file.
    const auto write = [&](const char* name, int age) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{}");
        // Flushed first: a write flushed at close would stamp the file with the present time.
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
    };
    write("older.ostrel.json", 600);
    write("newer.ostrel.json", 60);
    write("earlier.dorvane.json", 300);
    write("shouting.OSTREL.JSON", 10);
    write("menu.json", 10);
    // A folder with the right ending, which the list must leave out.
    QDir(folder.path()).mkdir(QStringLiteral("inside.ostrel.json"));
    QStringList names;
    for (const QString& file : test::runTask(listMenuFiles(folder.path())))
        names << QFileInfo(file).fileName();
    // Newest first by file time, 60, 300, then 600 seconds old, with both endings mixed. The
    // ending in capitals and the plain .json are left out.
    EXPECT_EQ(names, QStringList({"newer.ostrel.json", "earlier.dorvane.json", "older.ostrel.json"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(test::runTask(listMenuFiles(folder.filePath(QStringLiteral("missing")))).empty());
}

} // namespace
} // namespace ostrel
