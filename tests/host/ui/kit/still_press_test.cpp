// The kit's press rule over a real window and real pointer events: a press reaches a row only once
// the row has stood still, at the same place and showing the same, before the press and until
// the release, by mouse and by touch.
#include "dialog_window.h"
#include "host/ui/kit/still_press.h"
#include "run_task.h"
#include "shown_cards.h"

#include <QTest>

namespace ostrel {
namespace {

class StillPressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A row with a button under the press rule: `gap` moves it, `shown` changes what it shows.
        list = ui.show("import QtQuick.Controls\nimport Ostrel.Kit",
                       "Item {\n"
                       "    id: root\n"
                       "    width: 300; height: 400\n"
                       "    property real gap: 0\n"
                       "    property string shown: \"a\"\n"
                       "    property int clicks: 0\n"
                       "    Column {\n"
                       "        width: 300\n"
                       "        Item { width: 300; height: root.gap }\n"
                       "        Item {\n"
                       "            objectName: \"row\"; width: 300; height: 60\n"
                       "            Button { objectName: \"button\"; anchors.fill: parent; onClicked: root.clicks += 1 }\n"
                       "            StillArea { key: \"row\"; shows: root.shown }\n"
                       "        }\n"
                       "    }\n"
                       "}\n");
        ASSERT_TRUE(list);
        ASSERT_TRUE(test::drawn(*ui.window));
        row = test::DialogWindow::itemNamed(list, QStringLiteral("row"));
        still = row->findChild<StillPress*>();
        ASSERT_TRUE(still);
    }

    [[nodiscard]] QPoint middle() const { return row->mapToScene({row->width() / 2, row->height() / 2}).toPoint(); }
    [[nodiscard]] int clicks() const { return list->property("clicks").toInt(); }
    static void waitStill() { QTest::qWait(int(StillPress::kStill.count()) + 100); }

    test::DialogWindow ui;
    QQuickItem* list = nullptr;
    QQuickItem* row = nullptr;
    StillPress* still = nullptr;
};

TEST_F(StillPressTest, APressActsOnlyOnARowThatStoodStillSinceTheRuleTimeBeforeIt)
{
    // Just shown: too new to press.
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, middle());
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(still->moved());

    waitStill();
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, middle());
    EXPECT_EQ(clicks(), 1);

    // Moved in the moment before the press.
    waitStill();
    list->setProperty("gap", 10);
    ASSERT_TRUE(test::drawn(*ui.window));
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, middle());
    EXPECT_EQ(clicks(), 1);

    // Changed what it shows, in the same place.
    waitStill();
    list->setProperty("shown", QStringLiteral("b"));
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, middle());
    EXPECT_EQ(clicks(), 1);
    waitStill();
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, middle());
    EXPECT_EQ(clicks(), 2);
}

TEST_F(StillPressTest, ARowThatMovesBetweenThePressAndTheReleaseIsNotClicked)
{
    waitStill();
    const QPoint at = middle();
    QTest::mousePress(ui.window.get(), Qt::LeftButton, {}, at);
    list->setProperty("shown", QStringLiteral("b"));
    QTest::mouseRelease(ui.window.get(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(still->moved());
    EXPECT_FALSE(test::DialogWindow::itemNamed(row, QStringLiteral("button"))->property("pressed").toBool())
        << "the button is let go";
}

TEST_F(StillPressTest, ATouchIsCheckedAtItsPressAndAtItsRelease)
{
    auto* screen = QTest::createTouchDevice();
    const QPoint at = middle();
    const auto tap = [&] {
        QTest::touchEvent(ui.window.get(), screen).press(0, at);
        QTest::touchEvent(ui.window.get(), screen).release(0, at);
    };
    tap();
    EXPECT_EQ(clicks(), 0) << "just shown";

    waitStill();
    tap();
    EXPECT_EQ(clicks(), 1);

    waitStill();
    QTest::touchEvent(ui.window.get(), screen).press(0, at);
    list->setProperty("shown", QStringLiteral("b"));
    QTest::touchEvent(ui.window.get(), screen).release(0, at);
    EXPECT_EQ(clicks(), 1) << "changed under the finger";
    EXPECT_TRUE(still->moved());
    EXPECT_FALSE(test::DialogWindow::itemNamed(row, QStringLiteral("button"))->property("pressed").toBool())
        << "the button is let go";
}

} // namespace
} // namespace ostrel
