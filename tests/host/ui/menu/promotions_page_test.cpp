// The Promotions and Option groups tabs' view models against a real host on a real file: the
// editors' checks and what they store, the flash sale, and what phones see of a sale.
#include "core/json.h"
#include "support/english_text.h"
#include "host/server/http_client.h"
#include "host/server/sockets/ws_client.h"
#include "host/ui/menu/flash_sale_model.h"
#include "host/ui/menu/group_editor_model.h"
#include "host/ui/menu/menu_fixture.h"
#include "host/ui/menu/promotion_editor_model.h"
#include "host/ui/menu/promotions_tab_model.h"
#include "shared/strings/guest_strings.h"

namespace ostrel {
namespace {

using test::english;

// Each test fills in a view model as the dialog would, checks the problem it reports, then stores
// it and reads the result back from the promotions store, the menu copy or a phone's fetched menu.
// An empty problem means the entry can be stored. The stored promotions can be read straight after
// a task, while cards and menu copies follow later and need a settle. Dish ids come from the
// fixture's menu, so the expected prices and names depend on it.
class PromotionsPage : public test::MenuFixture {
protected:
    [[nodiscard]] std::vector<Promotion> stored() { return test::runTask(core().promotions.all()); }
};

TEST_F(PromotionsPage, ThePromotionEditorChecksWhatItSavesAndStoresACompleteRecord)
{
    // No promotion is passed in, so the editor starts a new one with its defaults: percent, and
    // hours from 17:00.
    PromotionEditorModel editor(host, std::nullopt, menuCopy(), QDateTime::currentDateTime());
    EXPECT_TRUE(editor.byPercent());
    EXPECT_EQ(editor.from(), 17 * 60);
    // A percentage must lie from 1 to 100: 0 and 101 are refused at the edges, as is an empty
    // field.
    const struct {
        const char* typed;
        const char* problem;
    } percents[] = {{"101", "Enter how much off"}, {"0", "Enter how much off"}, {"", "Enter how much off"}, {"100", ""}};
    for (const auto& c : percents) {
        editor.setValue(QString::fromUtf8(c.typed));
        EXPECT_EQ(editor.problem(), QString::fromUtf8(c.problem)) << c.typed;
    }
    editor.setByPercent(false);
    // Changing the kind of discount empties the field, so that 100 percent does not turn into an
    // amount of 100.
    EXPECT_EQ(editor.value(), QString());

    // A copy of the menu with two currency decimals, as the fixture's prices have none.
    auto cents = std::make_shared<MenuSnapshot>(menu());
    cents->settings.currencyDecimals = 2;
    PromotionEditorModel amounts(host, std::nullopt, cents, QDateTime::currentDateTime());
    amounts.setByPercent(false);
    // Comma and point both work, and missing decimals are filled up: 12,5 is 12.50, stored as 1250
    // of the smallest unit.
    for (const char* typed : {"12,5", "12.50"}) {
        amounts.setValue(QString::fromUtf8(typed));
        EXPECT_EQ(amounts.amount(), 1250) << typed;
    }
    // Three decimals are more than the currency has, so the entry is refused instead of rounded.
    amounts.setValue(QStringLiteral("12.505"));
    EXPECT_EQ(amounts.problem(), QStringLiteral("Enter how much off"));

    editor.setValue(QStringLiteral("300"));
    editor.setTarget(PromotionEditorModel::dishesTarget);
    EXPECT_EQ(editor.problem(), QStringLiteral("Choose at least one dish or category"));
    // Given in reverse, to show below that the built promotion holds the ids in ascending order.
    editor.setItems({qint64(dishes[2]), qint64(dishes[0])});
    editor.setDates(true);
    // An end equal to the start is refused as well, since the sale would last no time.
    editor.setEnd(editor.start());
    EXPECT_EQ(editor.problem(), QStringLiteral("The end must be after the start"));
    // Switching the dates off lifts the problem, and the times typed before are left out of the
    // built promotion.
    editor.setDates(false);
    editor.toggleDay(7, true);
    editor.toggleDay(1, true);
    editor.setName({{"en", "Lunch"}});
    EXPECT_EQ(editor.problem(), QString());
    const Promotion built = editor.edited();
    EXPECT_EQ(built.amountOff, 300);
    EXPECT_EQ(built.percentOff, 0);
    EXPECT_EQ(built.itemIds, (std::vector<std::int64_t>{std::min(dishes[0], dishes[2]), std::max(dishes[0], dishes[2])}));
    EXPECT_EQ(built.days, (std::vector<int>{1, 7}));
    EXPECT_FALSE(built.startsAt || built.endsAt);

    // Dishes ticked before stay out of a promotion on the whole menu.
    editor.setTarget(PromotionEditorModel::menuTarget);
    test::runTask(editor.store());
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_TRUE(stored().front().wholeMenu());

    // A record with a start minute and no end minute, which the editor has to open without losing
    // the start.
    Promotion fromOnly = stored().front();
    fromOnly.fromMinute = 600;
    PromotionEditorModel reopened(host, fromOnly, menuCopy(), QDateTime::currentDateTime());
    // Hours count as set only with both ends. The stored 600, 10:00, is still shown, and the
    // missing end falls back to 19:00.
    EXPECT_FALSE(reopened.hours());
    EXPECT_EQ(reopened.from(), 600);
    EXPECT_EQ(reopened.to(), 19 * 60);
    EXPECT_FALSE(reopened.byPercent());
    EXPECT_EQ(reopened.value(), QStringLiteral("300"));
}

TEST_F(PromotionsPage, AFlashSaleStartedOnTheScreenReachesAPhoneWithTheLoweredPrice)
{
    const std::int64_t table = test::runTask(core().floor.tables()).front().id;
    QString code;
    for (const TableCode& c : test::runTask(core().guests.codes()))
        if (c.tableId == table)
            code = c.code;
    const quint16 port = *host.server()->boundPort();
    test::WsClient phone(port, "/ws?table=" + code.toUtf8());
    // Open before the sale is stored, so that the phone is there for the notice.
    ASSERT_TRUE(phone.open());

    FlashSaleModel sale(host, menuCopy());
    EXPECT_EQ(sale.preset(), 20);
    EXPECT_EQ(sale.minutes(), 60);
    EXPECT_TRUE(sale.announce());
    EXPECT_EQ(sale.problem(), QStringLiteral("Choose at least one dish"));
    sale.setItems({qint64(dishes[1])});
    EXPECT_EQ(sale.problem(), QString());
    // A preset of 0 hands over to the typed percentage, which has the same limits as in the
    // promotion editor.
    sale.setPreset(0);
    for (const char* typed : {"", "101"}) {
        sale.setOther(QString::fromUtf8(typed));
        EXPECT_EQ(sale.problem(), QStringLiteral("Enter how much off")) << typed;
    }
    sale.setOther(QStringLiteral("100"));
    EXPECT_EQ(sale.problem(), QString());
    sale.setOther(QStringLiteral("25"));
    sale.setMinutes(180);
    // A name of spaces counts as none, so the sale takes the standard name in each language.
    sale.setName(QStringLiteral("  "));
    const LText name = sale.saleName();
    EXPECT_EQ(name.of(QStringLiteral("mn")), tr(QStringLiteral("mn"), QStringLiteral("flashSale")));
    EXPECT_EQ(name.of(QStringLiteral("en")), tr(QStringLiteral("en"), QStringLiteral("flashSale")));
    sale.setName(QStringLiteral(" Noon deal "));
    // A typed name loses the spaces around it and is kept under the menu's default language alone.
    EXPECT_EQ(sale.saleName(), LText::single(menu().settings.defaultLanguage, QStringLiteral("Noon deal")));

    test::runTask(sale.store());
    const Promotion started = stored().back();
    // 180 minutes × 60 × 1000 = 10,800,000 milliseconds from start to end.
    EXPECT_EQ(started.startsAt->msecsTo(*started.endsAt), 10'800'000);
    EXPECT_EQ(started.percentOff, 25);
    EXPECT_EQ(started.itemIds, std::vector<std::int64_t>{dishes[1]});
    const auto log = test::runTask(core().activity.day(QDateTime::currentDateTime()));
    ASSERT_FALSE(log.empty());
    // The latest entry comes first in the day's log, and the sale was the last action.
    EXPECT_EQ(log.front().action, QStringLiteral("flash_sale"));
    EXPECT_TRUE(log.front().details.endsWith(QStringLiteral(" · 180 min"))) << log.front().details.toStdString();

    ASSERT_TRUE(phone.nextOf("menu.changed").has_value());
    const auto reply = test::fetch(port, "/api/menu?table=" + code.toUtf8());
    ASSERT_TRUE(reply.has_value());
    // Phones price a dish with the running promotions the menu carries.
    const Json body = parseJson(reply->body.toStdString());
    // The reply gives a dish's price and the promotions separately, so the lowered price is worked
    // out here as on a phone.
    std::vector<Promotion> running;
    for (const Json& promotion : body.at("promotions"))
        running.push_back(Promotion::fromJson(promotion));
    std::optional<std::int64_t> shown;
    for (const Json& item : body.at("items"))
        if (item.at("id") == dishes[1])
            shown = bestPrice(MenuItem::fromJson(item), running);
    // 25 % off 12,000 is 3,000, which leaves 9,000. If the dish were missing, shown would stay
    // empty and fail too.
    EXPECT_EQ(shown, 9000) << reply->body.left(600).toStdString();
}

TEST_F(PromotionsPage, TheTabListsPromotionsByStatusAndTheGroupEditorKeepsItsDrafts)
{
    test::runTask(core().promotions.save({.id = "later", .name = english("Later"), .percentOff = 10,
                                          .startsAt = QDateTime::currentDateTime().addDays(2)},
                                         host.staffId()));
    // Stored second but expected first, since a running promotion sorts before a scheduled one.
    test::runTask(core().promotions.save({.id = "now", .name = english("Now"), .amountOff = 500}, host.staffId()));
    PromotionsTabModel tab(host, nullptr);
    settle([&] { return tab.cards().size() == 2; });
    EXPECT_EQ(tab.cards().front().toMap().value("id").toString(), QStringLiteral("now"));
    EXPECT_EQ(tab.cards().front().toMap().value("line").toString(), QStringLiteral("500₮ off · Whole menu · Always"));
    EXPECT_EQ(tab.cards().back().toMap().value("statusText").toString(), QStringLiteral("Scheduled"));

    GroupEditorModel fresh(host, std::nullopt, menuCopy());
    fresh.setName({{"en", "Sides"}});
    // 999 is no dish on the menu and is skipped, so three ids give two options.
    fresh.appendDishes({dishes[0], 999, dishes[2]});
    ASSERT_EQ(fresh.drafts().size(), 2u);
    EXPECT_EQ(fresh.drafts()[1].name, english("Tsuivan"));
    // Both limits are emptied, and the stored group below gets 0 and 1 for them.
    fresh.setMinText(QString());
    fresh.setMaxText(QString());
    fresh.addOption();
    // Drafts are addressed by key and not by position, because positions shift when an option is
    // removed.
    fresh.setDraftName(fresh.drafts().back().key, {{"en", "Rice"}});
    fresh.setDraftPrice(fresh.drafts().back().key, QStringLiteral("1500"));
    test::runTask(fresh.store());
    settle([&] { return host.menu().current()->modifierGroups.size() == 1; });
    // A copy, so that its option ids can be compared after the edit below has changed the menu.
    const ModifierGroup sides = host.menu().current()->modifierGroups.front();
    EXPECT_EQ(sides.minSelect, 0);
    EXPECT_EQ(sides.maxSelect, 1);
    // Two options from dishes and the one added by hand, which comes last.
    ASSERT_EQ(sides.options.size(), 3u);
    EXPECT_EQ(sides.options[2].priceDelta, 1500);

    // Removing the first of three deletes that stored option; the others move up.
    GroupEditorModel edit(host, sides, menuCopy());
    edit.removeOption(edit.drafts().front().key);
    test::runTask(edit.store());
    settle([&] { return host.menu().current()->modifierGroups.front().options.size() == 2; });
    const auto& options = host.menu().current()->modifierGroups.front().options;
    // The ids of the other two are unchanged, so they were kept and not deleted and made anew.
    // Their sort numbers start from 0 again.
    EXPECT_EQ(options[0].id, sides.options[1].id);
    EXPECT_EQ(options[1].id, sides.options[2].id);
    EXPECT_EQ(options[0].sort, 0);
}

// The pointer rests on the list: switching "Now" off keeps it on top, under the pointer, until the
// pointer leaves, so the second click of a double click lands on it again.
TEST_F(PromotionsPage, TheListKeepsItsOrderWhileHeldAndSortsOnceReleased)
{
    test::runTask(core().promotions.save({.id = "later", .name = english("Later"), .percentOff = 10,
                                          .startsAt = QDateTime::currentDateTime().addDays(2)},
                                         host.staffId()));
    test::runTask(core().promotions.save({.id = "now", .name = english("Now"), .percentOff = 10}, host.staffId()));
    PromotionsTabModel tab(host, nullptr);
    // Writes the list as ids in the order shown, with " off" added for a disabled one, so one
    // comparison covers both order and state.
    const auto shown = [&] {
        QStringList out;
        for (const QVariant& card : tab.cards())
            out << card.toMap().value("id").toString() + (card.toMap().value("enabled").toBool() ? "" : " off");
        return out;
    };
    settle([&] { return shown() == QStringList({"now", "later"}); });

    // Must come before the switch, or the list would sort as soon as the change arrives.
    tab.setHeld(true);
    test::runTask(core().promotions.setEnabled(QStringLiteral("now"), false, host.staffId()));
    settle([&] { return shown() == QStringList({"now off", "later"}); });
    test::runTask(core().promotions.save({.id = "new", .name = english("New"), .percentOff = 5}, host.staffId()));
    // A new promotion is running and would sort to the top, but while the list is held it joins at
    // the end.
    settle([&] { return shown() == QStringList({"now off", "later", "new"}); });

    tab.setHeld(false);
    // Checked without a settle, because releasing the list sorts it at once: running, then
    // scheduled, then off.
    EXPECT_EQ(shown(), QStringList({"new", "later", "now off"}));
}

} // namespace
} // namespace ostrel
