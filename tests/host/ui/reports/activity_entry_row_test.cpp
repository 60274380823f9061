// The Activity list's rows in a real window: the actor column stands still whatever the details
// beside it say.
#include "dialog_window.h"
#include "support/run_task.h"

#include <QQuickItem>

namespace ostrel {
namespace {

// Shows two activity rows that differ only in the length of their details, one above the other in
// one column, and compares where the actor stands in each. The centres are taken in scene
// coordinates, so positions from different rows can be compared directly.
QPoint centreOf(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

TEST(ActivityEntryRow, TheActorColumnStandsStillBesideALongDetailsLine)
{
    test::DialogWindow ui;
    // Left without its closing brace, so each use below can add its own details and then close the
    // item.
    const QByteArray row = "    ActivityEntryRow {\n"
                           "        width: parent.width\n"
                           "        time: \"12:04\"; kindIcon: \"receipt\"; label: \"New order\"; table: \"4\"\n"
                           "        who: \"Saraa\"; whoIcon: \"person\"\n";
    QQuickItem* list = ui.show("import QtQuick.Layouts\nimport Ostrel.Reports",
                               "Column {\n"
                               "    width: 900\n" +
                                   row + "        details: \"2 × Buuz\"\n    }\n" + row +
                                   "        details: \"" + QByteArray("Buuz, ").repeated(60) + "tea\"\n    }\n}\n");
    ASSERT_TRUE(list);
    test::processEvents();
    const QList<QQuickItem*> rows = list->childItems();
    ASSERT_EQ(rows.size(), 2);
    QQuickItem* shortWho = test::DialogWindow::itemNamed(rows[0], QStringLiteral("who"));
    QQuickItem* longWho = test::DialogWindow::itemNamed(rows[1], QStringLiteral("who"));
    ASSERT_TRUE(shortWho && longWho);
    // Shows that the second text really is too long for one line; otherwise equal columns would
    // prove nothing.
    EXPECT_GT(rows[1]->height(), rows[0]->height()) << "the long details wrap";
    EXPECT_EQ(centreOf(longWho).x(), centreOf(shortWho).x());
    EXPECT_EQ(longWho->width(), shortWho->width());
}

} // namespace
} // namespace ostrel
