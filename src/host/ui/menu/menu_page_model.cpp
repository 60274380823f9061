// The Menu page's view of the live menu.
#include "host/ui/menu/menu_page_model.h"

#include "host/texts/host_texts.h"
#include "host/ui/menu/group_rules.h"
#include "host/ui/menu/menu_rules.h"
#include "host/ui/root/host_providers.h"

#include <algorithm>

namespace ostrel {

namespace {

QVariant idVariant(std::int64_t id)
{
    return QVariant::fromValue(qint64(id));
}

// One dish as the Items tab's row shows it.
QVariantMap dishRow(const MenuSnapshot& menu, const MenuItem& dish, const MoneyFormat& money, const ImageStore* photos)
{
    const bool onToday = menu.isOnToday(dish);
    QStringList parts{priceText(money, dish.price, menu.priceOf(dish))};
    if (!dish.visible)
        parts << hs(QStringLiteral("hidden"));
    if (dish.stock)
        parts << hs(QStringLiteral("{n} left"), {{"n", *dish.stock}});
    if (const QString days = itemDaysText(dish.availableDays); !days.isEmpty())
        parts << days;
    for (const QString& tag : dish.tags)
        parts << tagLabel(tag);
    return {{QStringLiteral("id"), idVariant(dish.id)},
            {QStringLiteral("name"), dish.name.of(menu.settings.defaultLanguage)},
            {QStringLiteral("photo"), dish.imageId && photos ? photos->image(*dish.imageId) : QUrl()},
            {QStringLiteral("special"), dish.specialDate == menu.today},
            {QStringLiteral("unchecked"), !dish.allergensChecked},
            {QStringLiteral("onToday"), onToday},
            {QStringLiteral("line"), parts.join(QStringLiteral(" · "))},
            {QStringLiteral("today"), int(menu.todayOf(dish))}};
}

// One dish as Today's menu lists it: its price under the running promotions only.
QVariantMap todayRow(const MenuSnapshot& menu, const MenuItem& dish, const MoneyFormat& money)
{
    const bool onToday = menu.isOnToday(dish);
    QStringList parts{money(menu.priceOf(dish))};
    if (!dish.visible)
        parts << hs(QStringLiteral("hidden"));
    if (!onToday)
        parts << hs(QStringLiteral("Not today"));
    if (const QString days = itemDaysText(dish.availableDays); !days.isEmpty())
        parts << days;
    return {{QStringLiteral("id"), idVariant(dish.id)},
            {QStringLiteral("name"), dish.name.of(menu.settings.defaultLanguage)},
            {QStringLiteral("onToday"), onToday},
            {QStringLiteral("line"), parts.join(QStringLiteral(" · "))},
            {QStringLiteral("today"), int(menu.todayOf(dish))}};
}

} // namespace

MenuPageModel::MenuPageModel(QObject* parent) : MenuPageModel(HostProviders::instance(), parent) {}

MenuPageModel::MenuPageModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(host.menuStore(), &LiveStore::changed, this, &MenuPageModel::rebuild);
    connect(host.session(), &StaffSession::changed, this, &MenuPageModel::changed);
    rebuild();
}

MenuPageModel::~MenuPageModel() = default;

bool MenuPageModel::loading() const
{
    return !m_menu && m_host.menuStore()->error().isEmpty();
}

QString MenuPageModel::error() const
{
    return m_menu ? QString() : m_host.menuStore()->error();
}

bool MenuPageModel::canManage() const
{
    return m_host.session()->canManage();
}

QVariant MenuPageModel::shownCategoryId() const
{
    return m_shownCategory ? idVariant(*m_shownCategory) : QVariant::fromValue(nullptr);
}

bool MenuPageModel::menuEmpty() const
{
    return !m_menu || m_menu->items.empty();
}

void MenuPageModel::selectCategory(qint64 id)
{
    m_chosenCategory = id;
    rebuild();
}

std::vector<std::int64_t> MenuPageModel::shownDishIds() const
{
    std::vector<std::int64_t> ids;
    if (m_menu && m_shownCategory) {
        for (const MenuItem& dish : m_menu->items)
            if (dish.categoryId == *m_shownCategory)
                ids.push_back(dish.id);
    }
    return ids;
}

void MenuPageModel::rebuild()
{
    const auto& current = m_host.menu().current();
    m_menu = current ? std::make_shared<const MenuSnapshot>(*current) : nullptr;
    m_categories.clear();
    m_dishes.clear();
    m_todaySections.clear();
    m_groups.clear();
    m_shownCategory.reset();
    m_shownName.clear();
    m_unchecked = m_specials = m_offToday = m_notToday = 0;
    m_allSoldOut = false;
    if (!m_menu) {
        Q_EMIT changed();
        return;
    }
    const MenuSnapshot& menu = *m_menu;
    const QString& language = menu.settings.defaultLanguage;
    const MoneyFormat money = menu.settings.money();
    const HostCore* opened = m_host.openCore();
    const ImageStore* photos = opened ? &opened->images : nullptr;

    for (const MenuItem& dish : menu.items) {
        m_unchecked += dish.allergensChecked ? 0 : 1;
        m_specials += menu.isSpecial(dish) ? 1 : 0;
        m_offToday += menu.isOffToday(dish) ? 1 : 0;
        m_notToday += menu.isOnToday(dish) ? 0 : 1;
    }
    const auto chosen = std::ranges::find_if(menu.categories, [&](const MenuCategory& c) { return c.id == m_chosenCategory; });
    const MenuCategory* shown = chosen != menu.categories.end() ? &*chosen
                                : menu.categories.empty()       ? nullptr
                                                                : &menu.categories.front();
    for (const MenuCategory& category : menu.categories) {
        QVariantList todayRows;
        int count = 0;
        for (const MenuItem& dish : menu.items) {
            if (dish.categoryId != category.id)
                continue;
            ++count;
            todayRows << todayRow(menu, dish, money);
            if (&category == shown)
                m_dishes << dishRow(menu, dish, money, photos);
        }
        m_categories << QVariantMap{{QStringLiteral("id"), idVariant(category.id)},
                                    {QStringLiteral("name"), category.name.of(language)},
                                    {QStringLiteral("subtitle"), categorySubtitle(category, count)}};
        if (!todayRows.isEmpty())
            m_todaySections << QVariantMap{{QStringLiteral("title"), category.name.of(language)},
                                           {QStringLiteral("rows"), todayRows}};
    }
    for (const ModifierGroup& group : menu.modifierGroups)
        m_groups << QVariantMap{{QStringLiteral("id"), idVariant(group.id)},
                                {QStringLiteral("name"), group.name.of(language)},
                                {QStringLiteral("line"), groupLine(group, money, language)}};
    if (shown) {
        m_shownCategory = shown->id;
        m_shownName = shown->name.of(language);
        m_allSoldOut = !m_dishes.isEmpty() && std::ranges::all_of(m_dishes, [](const QVariant& row) {
            return row.toMap().value(QStringLiteral("today")).toInt() == int(DishToday::soldOut);
        });
    }
    Q_EMIT changed();
}

} // namespace ostrel
