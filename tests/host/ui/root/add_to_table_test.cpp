// "Add to table" over the sample menu, longer than the dialog: adding a dish leaves the menu
// where it was, so a second click at the same spot adds the same dish again.
#include "dialog_window.h"
#include "host/ui/order/staff_order_model.h"
#include "host/ui/root/host_fixture.h"
#include "sample_menu_page.h"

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

} // namespace
} // namespace ostrel
