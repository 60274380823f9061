// The promotion's date and time picker: the month heading in each staff language's own order, and
// a time step that takes typed digits, Enter and the wheel as the time field does.
#include "dialog_window.h"
#include "run_task.h"

#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

namespace ostrel {
namespace {


// Shows one tile set to 6 March 2026, 08:30 (script months count from 0, so 2 is March) and drives
// the picker it opens. A picked moment goes into the tile's "got" property and leaves "moment" as
// it was.
class DateTimeTile : public ::testing::Test {
protected:
    test::DialogWindow ui;
    QQuickItem* tile = nullptr;
    QObject* picker = nullptr;

    void open(const char* language)
    {
        // Set before the tile is made, so that its texts are built in this language from the
        // start.
        setCurrentStaffLanguage(QString::fromLatin1(language));
        tile = ui.show("import Ostrel.Menu",
                       "DateTimeTile { width: 300; property date got; moment: new Date(2026, 2, 6, 8, 30); onPicked: m => got = m }");
        ASSERT_TRUE(tile);
        QMetaObject::invokeMethod(tile, "clicked");
        picker = tile->findChild<QObject*>(QStringLiteral("dateTimePicker"));
        ASSERT_TRUE(picker);
        // The picker turns "opened" when its opening has finished; keys and searches before that
        // could miss their target.
        test::runUntil([&] { return picker->property("opened").toBool(); });
    }
    // A popup's items hang under its own content item and not under the tile, so the search starts
    // there.
    [[nodiscard]] QQuickItem* named(const char* name) const
    {
        return test::DialogWindow::itemNamed(picker->property("contentItem").value<QQuickItem*>(), QString::fromLatin1(name));
    }
    // The label of the picker's month heading: the only text with the year in it.
    [[nodiscard]] QString heading() const { return textWith(picker->property("contentItem").value<QQuickItem*>(), u"2026"); }
    // Depth first, and the first match wins. Hidden items are passed over, so a text on a step not
    // shown isn't found.
    static QString textWith(QQuickItem* in, QStringView part)
    {
        if (const QString text = in->property("text").toString(); in->isVisible() && text.contains(part))
            return text;
        for (QQuickItem* child : in->childItems())
            if (const QString found = textWith(child, part); !found.isEmpty())
                return found;
        return {};
    }
    void chooseTenth() { QMetaObject::invokeMethod(picker, "choose", Q_ARG(QVariant, 2026), Q_ARG(QVariant, 2), Q_ARG(QVariant, 10)); }
};

TEST_F(DateTimeTile, TheMonthHeadingPutsYearAndMonthInTheLanguagesOwnOrder)
{
    const struct {
        const char* language;
        const char* heading;
    } cases[] = {{"en", "March 2026"}, {"ja", "2026年3月"}, {"zh", "2026年3月"}, {"ko", "2026년 3월"}, {"mn", "2026 оны 3-р сар"}};
    for (const auto& c : cases) {
        open(c.language);
        EXPECT_EQ(heading(), QString::fromUtf8(c.heading)) << c.language;
        // The next round shows a new tile, so this picker has to be gone first.
        QMetaObject::invokeMethod(picker, "close");
        test::runUntil([&] { return !picker->property("visible").toBool(); });
    }
}

TEST_F(DateTimeTile, TheTimeStepTakesATypedHourEnterAndTheWheel)
{
    open("en");
    chooseTenth();
    QQuickItem* hours = named("hours");
    ASSERT_TRUE(hours);
    test::runUntil([&] { return hours->isVisible() && hours->hasActiveFocus(); });
    // The hour of the tile's 08:30, with its leading zero.
    EXPECT_EQ(hours->property("displayText").toString(), QStringLiteral("08"));

    // One digit and Enter are enough: the hour becomes 7, the minutes stay at 30 and the picker
    // closes with 07:30 on the chosen day.
    QTest::keyClick(ui.window.get(), '7');
    QTest::keyClick(ui.window.get(), Qt::Key_Return);
    test::runUntil([&] { return !picker->property("visible").toBool(); });
    EXPECT_EQ(tile->property("got").toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(7, 30)));

    QMetaObject::invokeMethod(tile, "clicked");
    test::runUntil([&] { return picker->property("opened").toBool(); });
    chooseTenth();
    test::runUntil([&] { return hours->isVisible() && hours->hasActiveFocus(); });
    // The window hands a wheel event to the item under its position, so the field's centre is
    // given in scene coordinates.
    const QPointF over = hours->mapToScene(QPointF(hours->width() / 2, hours->height() / 2));
    QWheelEvent wheel(over, over, {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(ui.window.get(), &wheel);
    // A delta of 120 is one notch up. The tile's moment is still 08:30 despite the earlier pick,
    // so the hour goes from 8 to 9.
    EXPECT_EQ(hours->property("value").toInt(), 9);
}

} // namespace
} // namespace ostrel
