// The Sales tab drawn over a real host: the header actions in their order beside the description
// and under it, the day's actions gone at once on a switch to a week, the day details of a day
// without sales, and a chart's tooltip gone with the wheel that scrolls its bar away.
#include "dialog_window.h"
#include "host/printing/printing_support.h"
#include "host/printing/test_printer.h"
#include "host/ui/kit/labels.h"
#include "host/ui/reports/reports_screen_model.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/root/item_search.h"
#include "sample_sales.h"
#include "slow_double_click.h"

#include <QQuickItem>
#include <QSemaphore>
#include <QTest>
#include <QWheelEvent>

namespace ostrel {
namespace {

class ReportsPage : public test::ScreenHostFixture {
protected:
    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(host.core(), 0);
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    }

    static QQuickItem* item(QQuickItem* in, const char* name) { return test::DialogWindow::itemNamed(in, QString::fromLatin1(name)); }
    static void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }

    static QStringList shownTexts(QQuickItem* in) { return test::DialogWindow::shownTexts(in); }
};

TEST_F(ReportsPage, TheHeaderActionsReadLeftToRightBesideAndUnderTheDescription)
{
    test::TestPrinter printer;
    test::runTask(host.core().printing.saveSettings(PrintSettings{{printer.config("Bill")}, KitchenPrintTrigger::onAccept, "en"}));
    test::DialogWindow ui;
    // At 1280 the actions stand beside the description, right-aligned; at 800 under it, from the left.
    for (const int width : {1280, 800}) {
        QQuickItem* screen = ui.show("import Ostrel.Reports", "ReportsScreen { width: " + QByteArray::number(width) + "; height: 800 }");
        auto* model = screen->property("model").value<ReportsScreenModel*>();
        ASSERT_TRUE(model);
        settle([&] { return model->canUseDay() && item(screen, "printDaySummary") && item(screen, "printDaySummary")->isVisible(); });
        test::processEvents();

        std::vector<QRectF> buttons;
        for (const char* name : {"refresh", "dayDetails", "printDaySummary", "exportCsv"}) {
            QQuickItem* button = item(screen, name);
            ASSERT_TRUE(button && button->isVisible()) << name;
            EXPECT_TRUE(button->isEnabled()) << name;
            buttons.push_back(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())));
        }
        for (std::size_t i = 1; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].top(), buttons[0].top()) << width << " " << i;
            EXPECT_GE(buttons[i].left(), buttons[i - 1].right()) << width << " " << i;
        }
        if (width == 1280)
            EXPECT_NEAR(buttons.back().right(), screen->mapToScene({screen->width(), 0}).x(), 1);
        else
            EXPECT_NEAR(buttons.front().left(), screen->mapToScene({0, 0}).x(), 1);

        // A week hides the day's actions at once; the export waits for the week. The database is
        // held meanwhile: a read that finishes before it is awaited is taken without a wait.
        QSemaphore held;
        auto holding = host.core().database.run([&held](Connection&) { held.acquire(); });
        model->choosePeriod(1);
        EXPECT_FALSE(item(screen, "dayDetails")->isVisible());
        EXPECT_FALSE(item(screen, "printDaySummary")->isVisible());
        EXPECT_FALSE(item(screen, "exportCsv")->isEnabled());
        held.release();
        test::runTask(std::move(holding));
        settle([&] { return item(screen, "exportCsv")->isEnabled(); });
        delete screen;
    }
}

TEST_F(ReportsPage, ADoubleClickOnPrintDaySummaryPrintsOneSummaryEvenWhenThePrinterAnswersBetweenTheClicks)
{
    test::TestPrinter printer;
    test::runTask(host.core().printing.saveSettings(PrintSettings{{printer.config("Bill")}, KitchenPrintTrigger::onAccept, "en"}));
    test::DialogWindow ui;
    QQuickItem* screen = ui.show("import Ostrel.Reports", "ReportsScreen { width: 1280; height: 800 }");
    auto* model = screen->property("model").value<ReportsScreenModel*>();
    ASSERT_TRUE(model);
    QQuickItem* button = nullptr;
    settle([&] {
        for (QQuickItem* laid : screen->findChildren<QQuickItem*>())
            laid->ensurePolished();
        button = item(screen, "printDaySummary");
        return model->canUseDay() && button && button->isVisible() && button->width() > 0;
    });
    const QPoint at = button->mapToScene({button->width() / 2, button->height() / 2}).toPoint();

    const test::SlowDoubleClick slow;
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
    settle([&] { return printer.tickets.size() == 1; });
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
    settle([&] { return button->isEnabled(); });
    EXPECT_EQ(printer.tickets.size(), 1u);
}

TEST_F(ReportsPage, TheDayDetailsOfADayWithoutSales)
{
    test::DialogWindow ui;
    QQuickItem* screen = ui.show("import Ostrel.Reports", "ReportsScreen { width: 1280; height: 800 }");
    auto* model = screen->property("model").value<ReportsScreenModel*>();
    settle([&] { return model->canUseDay(); });
    ASSERT_TRUE(QMetaObject::invokeMethod(screen, "openDetails"));
    // The screen opens its dialogs over the window's overlay.
    QObject* dialog = nullptr;
    settle([&] {
        for (QObject* child : ui.window->findChildren<QObject*>()) {
            if (child->property("reply").value<DialogResult*>() && child->property("opened").toBool())
                dialog = child;
        }
        return dialog != nullptr;
    });
    // The day the screen read when it opened, so a run across midnight holds.
    const QDate day = model->date();
    EXPECT_EQ(dialog->property("title").toString(), "Day details · " + weekdayLabel(day.dayOfWeek()) + " " + day.toString("yyyy-MM-dd"));

    auto* body = dialog->property("contentItem").value<QQuickItem*>();
    auto* tabs = dialog->property("tabs").value<QObject*>();
    ASSERT_TRUE(body && tabs);
    const QStringList menu = shownTexts(body);
    EXPECT_TRUE(menu.contains("Free dishes") && menu.contains("Cancelled items"));
    EXPECT_EQ(menu.count("0 items · 0₮"), 2);
    EXPECT_EQ(menu.count("Nothing sold on this day"), 2);

    tabs->setProperty("currentIndex", 2);
    test::processEvents();
    const QStringList speed = shownTexts(body);
    EXPECT_TRUE(speed.contains("Not enough data yet"));
    EXPECT_TRUE(speed.contains("No ratings yet"));
    EXPECT_FALSE(speed.contains("Guest rating"));
}

TEST_F(ReportsPage, AChartTooltipLeavesWithTheWheelThatScrollsItsBarAway)
{
    fillSampleSales(host);
    test::DialogWindow ui;
    ui.window->resize(1024, 700);
    QQuickItem* screen = ui.show("import Ostrel.Reports", "ReportsScreen { width: 1024; height: 700 }");
    auto* model = screen->property("model").value<ReportsScreenModel*>();
    settle([&] { return model->hasResult() && !model->busy(); });
    const QRectF window(QPointF(0, 0), ui.window->size());
    static ulong stamp = 0;
    const auto wheelDown = [&](QPointF at) {
        // Each notch later than the last, as a real wheel's: a view ignores a repeated stamp.
        QWheelEvent notch(at, ui.window->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        notch.setTimestamp(stamp += 500);
        QCoreApplication::sendEvent(ui.window.get(), &notch);
    };
    // A bar of the chart wholly in the window below the header, the page scrolled to it. Bars are
    // a repeater's: only the item tree leads to them.
    QObject* tip = nullptr;
    QRectF slot;
    settle([&] {
        test::findItem(screen, [&](QQuickItem* bar) {
            slot = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
            if (!bar->isVisible() || bar->width() < 4 || slot.top() < 150 || !window.contains(slot))
                return false;
            const QObjectList beside = bar->children();
            const auto found = std::ranges::find_if(beside, [](QObject* o) { return o->inherits("QQuickToolTip"); });
            tip = found == beside.end() ? nullptr : *found;
            return tip != nullptr;
        });
        if (!tip)
            wheelDown(window.center());
        return tip != nullptr;
    });
    QTest::mouseMove(ui.window.get(), slot.center().toPoint() - QPoint(0, 20));
    QTest::mouseMove(ui.window.get(), slot.center().toPoint());
    settle([&] { return tip->property("opened").toBool(); });

    // The wheel scrolls the page, and the bar under the tooltip with it.
    const QPointF before = qobject_cast<QQuickItem*>(tip->parent())->mapToScene({0, 0});
    wheelDown(slot.center());
    settle([&] { return qobject_cast<QQuickItem*>(tip->parent())->mapToScene({0, 0}) != before; });
    test::processEvents();
    EXPECT_FALSE(tip->property("opened").toBool()) << "the tooltip stays where its bar was";
}

} // namespace
} // namespace ostrel
