// The Menu page live over the real host: the dish editor's category as the screen shows it.
#include "dialog_window.h"
#include "host/ui/menu/menu_page_model.h"
#include "host/ui/root/host_fixture.h"

#include <QQmlComponent>

namespace ostrel {
namespace {

LText english(const char* text)
{
    return LText::single(QStringLiteral("en"), QString::fromUtf8(text));
}

class MenuPageScreen : public test::ScreenHostFixture {
protected:
    std::int64_t mains = 0;
    std::int64_t buuz = 0;

    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(host.core(), 2);
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
        mains = test::runTask(host.core().menu.saveCategory(english("Mains"), {}, host.staffId()));
        test::runTask(host.core().menu.saveCategory(english("Drinks"), {}, host.staffId()));
        buuz = test::runTask(host.core().menu.saveItem({.categoryId = mains, .name = english("Buuz"), .price = 12000}, {}, host.staffId()));
        settle([&] { return host.menu().current() && host.menu().current()->items.size() == 1; });
    }

    // The page as the shell shows it, in a window of its own.
    QQuickItem* showPage(test::DialogWindow& ui)
    {
        QQmlComponent component(&ui.engine);
        component.setData("import QtQuick\nimport Ostrel.Menu\nMenuEditorScreen { width: 1280; height: 800 }",
                          QUrl(QStringLiteral("page.qml")));
        auto* page = qobject_cast<QQuickItem*>(component.create());
        EXPECT_TRUE(page) << component.errorString().toStdString();
        page->setParentItem(ui.screen);
        page->setParent(ui.screen);
        return page;
    }

    static void settle(const std::function<bool()>& done) { ASSERT_TRUE(test::runUntil(done, std::chrono::seconds(10))); }

};

TEST_F(MenuPageScreen, TheDishEditorShowsTheDishsCategory)
{
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    auto* model = page->property("model").value<MenuPageModel*>();
    settle([&] { return !model->dishes().isEmpty(); });
    model->editDish(page, buuz);
    settle([&] { return !ui.openDialogs().empty(); });
    QObject* category = ui.control("category");
    ASSERT_TRUE(category);
    EXPECT_EQ(category->property("displayText").toString(), QStringLiteral("Mains"));
}

} // namespace
} // namespace ostrel
