// The sample menu behind the order dialogs' screenshots.
#include "sample_orders.h"

#include "host/services/menu/sample_menu.h"
#include "sample_objects.h"

namespace ostrel {

namespace {

// Builds one menu in memory from the bundled sample groups, categories and dishes, and bases the
// order dialogs' models on it. Groups and categories come first, because dishes name them by key
// and need the ids they were given. `sample` builds the snapshot on first use and keeps it, so the
// ids handed out by the different methods agree.
MenuSnapshot sampleSnapshot()
{
    MenuSnapshot menu;
    menu.today = QStringLiteral("2026-03-06");
    // One counter numbers groups, options, categories and dishes alike, so no id repeats between
    // them: a first group with three options takes 1, its options 2 to 4, and the next group 5.
    std::int64_t id = 0;
    QHash<QString, std::int64_t> groupIds;
    for (const SampleOptionGroup& sample : sampleOptionGroups()) {
        ModifierGroup group{.id = ++id, .name = sample.name, .minSelect = sample.minSelect, .maxSelect = sample.maxSelect};
        for (const SampleOption& option : sample.options)
            group.options.push_back({.id = ++id, .name = option.name, .priceDelta = option.price});
        groupIds.insert(sample.key, group.id);
        menu.modifierGroups.push_back(group);
    }
    QHash<QString, std::int64_t> categoryIds;
    for (const SampleCategory& sample : sampleCategories()) {
        menu.categories.push_back({.id = ++id, .name = sample.name});
        categoryIds.insert(sample.key, id);
    }
    // Counts the dishes from 1: the second is sold out and the third is off for `menu.today`.
    int n = 0;
    for (const SampleDish& sample : sampleDishes()) {
        MenuItem dish{.id = ++id, .categoryId = categoryIds.value(sample.categoryKey), .name = sample.name, .price = sample.price};
        for (const QString& key : sample.groupKeys)
            dish.modifierGroupIds.push_back(groupIds.value(key));
        // A few dishes in each of today's states.
        dish.soldOut = ++n == 2;
        if (n == 3)
            dish.offDate = menu.today;
        menu.items.push_back(dish);
    }
    return menu;
}

const MenuSnapshot& sample()
{
    static const MenuSnapshot menu = sampleSnapshot();
    return menu;
}

} // namespace

QVariant SampleOrders::menu() const
{
    return QVariant::fromValue(std::make_shared<const MenuSnapshot>(sample()));
}

QVariantList SampleOrders::someDishIds() const
{
    // Index 2 is the third dish, the one sampleSnapshot marks as off, so the choice holds a marked
    // and an unmarked dish.
    return {QVariant::fromValue(qint64(sample().items[0].id)), QVariant::fromValue(qint64(sample().items[2].id))};
}

OptionsChoice* SampleOrders::optionsChoice() const
{
    const auto dish = std::ranges::find_if(sample().items, [](const MenuItem& d) { return d.modifierGroupIds.size() > 1; });
    auto* choice = new OptionsChoice(sample().groupsFor(*dish), sample().settings.defaultLanguage, sample().settings.money());
    choice->toggle(0);
    return handedToQml(choice);
}

StaffOrderModel* SampleOrders::staffOrder() const
{
    StaffOrderHost host{
        .menus = Stream<MenuSnapshot>([](StreamSink<MenuSnapshot> sink) -> std::function<void()> {
            sink.data(sample());
            return {};
        }),
        .submit = {},
        .staffId = 1};
    auto* order = new StaffOrderModel(1, std::move(host));
    // A dish without groups is added plain, one whose first group has two options or more gets the
    // second of them, and any other is skipped. The loop ends once the draft has three rows.
    for (const MenuItem& dish : sample().items) {
        const auto groups = sample().groupsFor(dish);
        if (groups.empty()) {
            order->draftList()->add(dish, {});
        } else if (groups.front().options.size() > 1) {
            order->draftList()->add(dish, {groups.front().options[1].id});
        }
        if (order->draftList()->rowCount() >= 3)
            break;
    }
    order->draftList()->setQuantity(0, 2);
    return handedToQml(order);
}

} // namespace ostrel
