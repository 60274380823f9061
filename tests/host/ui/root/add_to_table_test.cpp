// "Add to table" over the sample menu, longer than the dialog: adding a dish leaves the menu
// where it was, so a second click at the same spot adds the same dish again. In the draft, the
// second click of a double click that removed a line takes no other line.
#include "dialog_window.h"
#include "host/ui/kit/still_press.h"
#include "host/ui/order/staff_order_model.h"
#include "host/ui/root/host_fixture.h"
#include "sample_menu_page.h"
#include "shown_cards.h"

#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace ostrel {
namespace {

// The dishes' add buttons the menu list has made, top to bottom.
void addButtons(QQuickItem* in, std::vector<QQuickItem*>& found)
{
    for (QQuickItem* child : in->childItems()) {
        if (child->objectName().startsWith(u"add-") && child->isVisible())
            found.push_back(child);
        addButtons(child, found);
    }
}

class AddToTable : public test::ScreenHostFixture {};

TEST_F(AddToTable, AddingADishLeavesTheMenuWhereItWasForTheNextClick)
{
    start(screenHostOptions(dataDirectory()));
    fillSampleMenu(host);
    const auto& dishes = host.menu().current()->items;
    const auto withoutOptions = [&](const QQuickItem* button) {
        const std::int64_t id = button->objectName().mid(4).toLongLong();
        return std::ranges::any_of(dishes, [&](const MenuItem& d) { return d.id == id && d.modifierGroupIds.empty(); });
    };

    const std::int64_t table = test::runTask(host.core().floor.addTable(QStringLiteral("7"), 4, true, host.staffId()));

    test::DialogWindow ui;
    ui.window->resize(1366, 768);
    auto showing = showStaffOrderDialog(ui.screen, table, staffOrderHost(host.core().floor, host.core().menu, host.staffId()));
    QObject* dialog = nullptr;
    QQuickItem* add = nullptr;
    ASSERT_TRUE(test::runUntil([&] {
        const auto open = ui.openDialogs();
        dialog = open.empty() ? nullptr : open.back();
        std::vector<QQuickItem*> found;
        addButtons(ui.window->contentItem(), found);
        // A dish without options below the first, so a click adds it at once.
        const auto plain = found.size() < 2 ? found.end() : std::find_if(found.begin() + 1, found.end(), withoutOptions);
        add = plain == found.end() ? nullptr : *plain;
        return dialog && dialog->property("loaded").toBool() && add;
    }));
    auto* model = dialog->property("model").value<StaffOrderModel*>();
    ASSERT_TRUE(model);
    test::processEvents();
    const QPointF before = add->mapToScene(QPointF(0, 0));
    const QPoint at = add->mapToScene(QPointF(add->width() / 2, add->height() / 2)).toPoint();

    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(test::runUntil([&] { return model->draft().lines().size() == 1; }));
    test::processEvents();
    EXPECT_EQ(add->mapToScene(QPointF(0, 0)), before);

    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(test::runUntil([&] {
        const auto& lines = model->draft().lines();
        return std::accumulate(lines.begin(), lines.end(), 0, [](int n, const DraftLine& line) { return n + line.quantity; }) == 2;
    }));
    ASSERT_EQ(model->draft().lines().size(), 1u) << "the second click added another dish";
    EXPECT_EQ(model->draft().lines().front().quantity, 2);
}

// Long enough for a loaded machine; a wait that never ends fails here by name.
constexpr std::chrono::seconds kDraftPatience{30};

// The draft's steppers' minus buttons, top to bottom.
void collectMinus(QQuickItem* in, std::vector<QQuickItem*>& found)
{
    for (QQuickItem* child : in->childItems()) {
        if (child->objectName() == u"minus" && child->isVisible())
            found.push_back(child);
        collectMinus(child, found);
    }
}
std::vector<QQuickItem*> minusButtons(QQuickItem* draft)
{
    std::vector<QQuickItem*> found;
    collectMinus(draft, found);
    std::ranges::sort(found, {}, [](const QQuickItem* item) { return item->mapToScene({}).y(); });
    return found;
}

TEST_F(AddToTable, TheSecondClickOfADoubleClickOnALinesMinusOrDeleteTakesNoOtherLine)
{
    startAsOwner(1);
    HostCore& core = host.core();
    const auto dish = [&](const char* name) {
        const LText named = LText::single(QStringLiteral("en"), QString::fromLatin1(name));
        const std::int64_t category = test::runTask(core.menu.saveCategory(named, {}, host.staffId()));
        return test::runTask(core.menu.saveItem({.categoryId = category, .name = named, .price = 900}, {}, host.staffId()));
    };
    const std::int64_t tea = dish("Tea");
    const std::int64_t pie = dish("Pie");
    const std::int64_t soup = dish("Soup");
    const std::int64_t table = test::runTask(core.floor.tables()).front().id;

    test::DialogWindow ui;
    ui.window->resize(1366, 768);
    auto showing = showStaffOrderDialog(ui.screen, table, staffOrderHost(core.floor, core.menu, host.staffId()));
    ASSERT_TRUE(test::runUntil([&] { return !ui.openDialogs().empty() && ui.openDialogs().back()->property("loaded").toBool(); }));
    auto* model = ui.openDialogs().back()->property("model").value<StaffOrderModel*>();
    ASSERT_TRUE(model);
    for (const std::int64_t id : {tea, tea, pie, soup})
        test::runTask(model->addDish(id, ui.screen));
    auto* draft = qobject_cast<QQuickItem*>(ui.control("draft"));
    ASSERT_TRUE(draft);
    const auto lines = [&] {
        QStringList shown;
        for (const DraftLine& line : model->draft().lines())
            shown << line.dish.name.of(QStringLiteral("en")) + u' ' + QString::number(line.quantity);
        return shown;
    };
    // Rests on a line's minus, then presses it twice, the second once the first has acted.
    const auto doubleClick = [&](std::size_t row, const QStringList& afterFirst) {
        ASSERT_TRUE(test::runUntil([&] { return minusButtons(draft).size() > row; }, kDraftPatience));
        QQuickItem* minus = minusButtons(draft)[row];
        const QPoint at = minus->mapToScene({minus->width() / 2, minus->height() / 2}).toPoint();
        QTest::mouseMove(ui.window.get(), at);
        QTest::qWait(int(StillPress::kStill.count()) + 200);
        QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(test::runUntil([&] { return lines() == afterFirst; }, kDraftPatience)) << lines().join(u',').toStdString();
        ASSERT_TRUE(test::drawn(*ui.window));
        QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
        test::processEvents();
    };

    // The minus that took Tea down to one has become its delete.
    doubleClick(0, {"Tea 1", "Pie 1", "Soup 1"});
    EXPECT_EQ(lines(), QStringList({"Tea 1", "Pie 1", "Soup 1"}));
    // Pie's delete: Soup comes up under the pointer.
    doubleClick(1, {"Tea 1", "Soup 1"});
    EXPECT_EQ(lines(), QStringList({"Tea 1", "Soup 1"}));

    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().empty(); }));
}

} // namespace
} // namespace ostrel
