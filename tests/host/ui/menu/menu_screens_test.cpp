// The Menu page and its dialogs over a real host with the sample menu, and its QR codes tab with
// sample tables, in every staff language, light and dark, without QML warnings; an empty menu for
// an owner and for a waiter too.
#include "host/texts/staff_languages.h"
#include "host/ui/root/host_fixture.h"
#include "sample_menu_page.h"
#include "sample_printers.h"
#include "support/screen_shots.h"

namespace ostrel {
namespace {

using MenuScreens = test::ScreenHostFixture;

// These tests start a host on a fresh data folder, fill it as far as the screens need, and load
// each screen by its QML name to take pictures. The start is asserted first, since the rest uses
// the running host. In this test the owner is added without an acting staff id and then adds the
// waiter; both log in to the same empty menu, with a lock in between.
TEST_F(MenuScreens, TheEmptyMenuForAnOwnerAndAWaiter)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    HostCore& core = host.core();
    const std::int64_t owner = test::runTask(core.staff.addStaff(QStringLiteral("Saraa"), QStringLiteral("4821"), StaffRole::owner));
    test::runTask(core.staff.addStaff(QStringLiteral("Bat"), QStringLiteral("7391"), StaffRole::waiter, owner));
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("4821"))));
    ASSERT_TRUE(test::runUntil([&] { return host.menu().current().has_value(); }));
    test::shootScreen("Ostrel.Menu.MenuEditorScreen", "MenuPage-empty-owner", {"en", "mn"}, {1280, 800});
    host.session()->lock();
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("7391"))));
    test::shootScreen("Ostrel.Menu.MenuEditorScreen", "MenuPage-empty-waiter", {"en", "mn"}, {1280, 800});
}

TEST_F(MenuScreens, EveryScreenOfTheSampleMenu)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    fillSampleMenu(host);
    // The sample reaches the host's menu copy after it is stored. Waiting for both dishes and
    // promotions keeps the screens from being taken half filled.
    ASSERT_TRUE(test::runUntil([&] {
        const auto& menu = host.menu().current();
        return menu && !menu->promotions.empty() && !menu->items.empty();
    }));
    const QStringList languages = StaffLanguages::all();
    // Each name serves twice, as the QML type to load and as the name of its pictures.
    for (const char* screen : {"MenuEditorScreen", "MenuToday", "CategoryDialog", "ItemEditor", "ItemEditorOptions",
                               "ItemEditorDetails", "MenuFileChoice", "MenuImportChoice", "MenuGroups", "GroupEditor",
                               "MenuPromotions", "PromotionEditor", "PromotionEditorWhen", "PromotionRefused", "FlashSaleDialog"})
        test::shootScreen(QStringLiteral("Ostrel.Menu.") + screen, QStringLiteral("Menu-") + screen, languages, {1280, 800});
    // One more size, with less width for the same page; English alone is enough for the layout.
    test::shootScreen("Ostrel.Menu.MenuEditorScreen", "Menu-MenuEditorScreen-narrow", {"en"}, {960, 760});
}

TEST_F(MenuScreens, TheQrCodesTabWithTablesOnTwoFloors)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    // Tables come from the printers' sample, so this tab needs no sample dishes.
    fillSamplePrinters(host);
    test::shootScreen("Ostrel.Menu.MenuQr", "Menu-MenuQr", StaffLanguages::all(), {1280, 800});
}

} // namespace
} // namespace ostrel
