// The sample menu with today's marks, for the Menu page's screenshots.
#include "sample_menu_page.h"

#include "sample_fill.h"
#include "sample_objects.h"

#include "core/async/task.h"
#include "host/services/menu/sample_menu.h"
#include "host/ui/root/host_providers.h"

namespace ostrel {

namespace {

// Gives the stored sample menu its marks, and builds the page's dialogs from what the host then
// shows. The filling adds the dishes, takes one snapshot for their ids and makes each change
// through the menu and promotion services under the owner's id. The SampleMenu methods run apart
// from it, on the instance host: they read its current menu and promotions and hand a new model to
// QML. They fall back to empty values while nothing has loaded, so the sample data shows only
// after a filling.
QCoro::Task<> fillMenuPage(HostProviders& host)
{
    HostCore& core = host.core();
    auto signingIn = signInSampleOwner(host);
    co_await signingIn;
    const std::int64_t owner = host.session()->staffId().value_or(0);
    auto addingDishes = core.menu.addSampleDishes(bundledSamplePhotos(core.images));
    co_await addingDishes;

    auto reading = core.menu.snapshot();
    const MenuSnapshot menu = co_await reading;
    // Four dishes are marked below and the first category gets hours, so a smaller menu ends the
    // filling here, with the dishes stored but unmarked.
    if (menu.items.size() < 4 || menu.categories.empty())
        co_return;
    const std::vector<MenuItem> dishes(menu.items.begin(), menu.items.begin() + 4);
    auto special = core.menu.setToday(dishes[0].id, DishToday::special, owner);
    co_await special;
    auto soldOut = core.menu.setToday(dishes[1].id, DishToday::soldOut, owner);
    co_await soldOut;
    auto off = core.menu.setToday(dishes[2].id, DishToday::off, owner);
    co_await off;
    // A copy of the dish as read, so that the save carries its other fields along unchanged; days
    // 6 and 7 are the weekend.
    MenuItem weekends = dishes[3];
    weekends.availableDays = {6, 7};
    weekends.stock = 5;
    auto saving = core.menu.saveItem(weekends, {}, owner);
    co_await saving;
    const MenuCategory& first = menu.categories.front();
    // The hours are minutes from midnight: 8 * 60 = 480 is 08:00 and 11 * 60 = 660 is 11:00.
    auto scheduling = core.menu.saveCategory(
        first.name, {.id = first.id, .availableFrom = 8 * 60, .availableTo = 11 * 60, .availableDays = {1, 2}}, owner);
    co_await scheduling;
    auto sale = core.promotions.startFlashSale(LText::single(QStringLiteral("en"), QStringLiteral("Lunch")), 10,
                                               std::chrono::hours(1), {dishes[0].id}, false, owner);
    co_await sale;

    const QDateTime now = QDateTime::currentDateTime();
    // One promotion for each remaining state. The first is bound to days and to 17:00 to 19:00,
    // the second is switched off, and the third ran from 20 to 13 days before `now`, so it has
    // ended on whatever day the sample is filled.
    const std::vector<Promotion> more{
        {.id = QStringLiteral("sample-happy-hour"),
         .name = LText::single(QStringLiteral("en"), QStringLiteral("Happy hour")),
         .percentOff = 15,
         .categoryIds = {first.id},
         .days = {1, 2, 3, 4, 5},
         .fromMinute = 17 * 60,
         .toMinute = 19 * 60},
        {.id = QStringLiteral("sample-weekend"),
         .name = LText::single(QStringLiteral("en"), QStringLiteral("Weekend treat")),
         .amountOff = 2000,
         .itemIds = {dishes[1].id, dishes[2].id, dishes[3].id},
         .categoryIds = {first.id},
         .days = {6, 7},
         .enabled = false},
        {.id = QStringLiteral("sample-opening"),
         .name = LText::single(QStringLiteral("en"), QStringLiteral("Opening week")),
         .percentOff = 20,
         .startsAt = now.addDays(-20),
         .endsAt = now.addDays(-13)},
    };
    for (const Promotion& promotion : more) {
        auto saving = core.promotions.save(promotion, owner);
        co_await saving;
    }
}

} // namespace

void fillSampleMenu(HostProviders& host)
{
    fillAndWait(host, &fillMenuPage);
}

CategoryDialogModel* SampleMenu::categoryDialog() const
{
    HostProviders& host = HostProviders::instance();
    const auto& menu = host.menu().current();
    std::optional<MenuCategory> category;
    if (menu && !menu->categories.empty())
        category = menu->categories.front();
    // With no menu loaded the dialog is still built, on no category and an empty list of
    // languages.
    return handedToQml(new CategoryDialogModel(host, category, menu ? menu->settings.languages : QStringList()));
}

ItemEditorModel* SampleMenu::itemEditor() const
{
    HostProviders& host = HostProviders::instance();
    auto menu = std::make_shared<const MenuSnapshot>(host.menu().current().value_or(MenuSnapshot()));
    // Copied out of the snapshot before `menu` is moved into the editor; an empty menu gives a
    // default dish.
    MenuItem dish = menu->items.empty() ? MenuItem() : menu->items.front();
    return handedToQml(new ItemEditorModel(host, std::move(menu), std::move(dish)));
}

GroupEditorModel* SampleMenu::groupEditor() const
{
    HostProviders& host = HostProviders::instance();
    auto menu = std::make_shared<const MenuSnapshot>(host.menu().current().value_or(MenuSnapshot()));
    std::optional<ModifierGroup> group;
    if (!menu->modifierGroups.empty())
        group = menu->modifierGroups.front();
    return handedToQml(new GroupEditorModel(host, std::move(group), std::move(menu)));
}

PromotionEditorModel* SampleMenu::promotionEditor() const
{
    HostProviders& host = HostProviders::instance();
    auto menu = std::make_shared<const MenuSnapshot>(host.menu().current().value_or(MenuSnapshot()));
    std::optional<Promotion> promotion;
    if (const auto& stored = host.promotions().current()) {
        // Found by the id fillMenuPage gives it, so its place in the list does not matter. Without
        // a match the editor gets no promotion.
        const auto found = std::ranges::find(*stored, QStringLiteral("sample-weekend"), &Promotion::id);
        if (found != stored->end())
            promotion = *found;
    }
    return handedToQml(new PromotionEditorModel(host, std::move(promotion), std::move(menu), QDateTime::currentDateTime()));
}

FlashSaleModel* SampleMenu::flashSale() const
{
    HostProviders& host = HostProviders::instance();
    auto menu = std::make_shared<const MenuSnapshot>(host.menu().current().value_or(MenuSnapshot()));
    // `menu` is passed without a move, because the loop below still reads its items.
    auto* model = handedToQml(new FlashSaleModel(host, menu));
    QVariantList ticked;
    // Ticks the first two dishes or fewer: with one dish the bound is min(2, 1) = 1, and with none
    // the list stays empty.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, menu->items.size()); ++i)
        ticked << qint64(menu->items[i].id);
    model->setItems(ticked);
    return model;
}

} // namespace ostrel
