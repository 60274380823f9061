// The Menu page's view of the live menu.
#include "host/ui/menu/menu_page_model.h"

#include "host/ui/menu/menu_page_rows.h"
#include "host/ui/root/host_providers.h"

#include <algorithm>

namespace ostrel {

// Keeps a snapshot of the menu, four row lists and a summary in step with the live store. A store
// change starts a short timer, and its timeout runs rebuild, which copies the current menu, picks
// the category on show, syncs the lists and emits changed if the summary differs. Choosing a
// category rebuilds at once. A session change emits changed without a rebuild, because canManage
// is read straight from the session.
MenuPageModel::MenuPageModel(QObject* parent) : MenuPageModel(HostProviders::instance(), parent) {}

MenuPageModel::MenuPageModel(HostProviders& host, QObject* parent)
    : QObject(parent),
      m_host(host),
      m_categories(new KeyedRows(kCategoryRoles, this)),
      m_dishes(new KeyedRows(kDishRoles, this)),
      m_today(new KeyedRows(kTodayRoles, this)),
      m_groups(new KeyedRows(kGroupRoles, this))
{
    m_coalescing.setSingleShot(true);
    m_coalescing.setInterval(kCoalesceMs);
    connect(&m_coalescing, &QTimer::timeout, this, &MenuPageModel::rebuild);
    connect(host.menuStore(), &LiveStore::changed, this, [this] {
        // A running timer is left alone, so a steady stream of changes cannot keep putting the
        // rebuild off. Changes at 0, 5 and 12 ms give one rebuild at about 16 ms.
        if (!m_coalescing.isActive())
            m_coalescing.start();
    });
    connect(host.session(), &StaffSession::changed, this, &MenuPageModel::changed);
    // Shows a menu that is already loaded without waiting for the next change.
    rebuild();
}

MenuPageModel::~MenuPageModel() = default;

bool MenuPageModel::canManage() const
{
    return m_host.session()->canManage();
}

QVariant MenuPageModel::shownCategoryId() const
{
    // A variant holding nullptr reaches QML as null; an empty variant would be undefined.
    return m_summary.shownCategory ? QVariant::fromValue(qint64(*m_summary.shownCategory)) : QVariant::fromValue(nullptr);
}

// The id is kept even if the menu lacks it: rebuild shows the first category until the chosen one
// turns up.
void MenuPageModel::selectCategory(qint64 id)
{
    m_chosenCategory = id;
    rebuild();
}

std::vector<std::int64_t> MenuPageModel::shownDishIds() const
{
    std::vector<std::int64_t> ids;
    for (int row = 0; row < m_dishes->count(); ++row)
        ids.push_back(m_dishes->row(row).key.toLongLong());
    return ids;
}

// Without a menu the page is either loading or in error, never both. Once there is a menu, a store
// error is no longer shown.
MenuPageModel::Summary MenuPageModel::summarise(const MenuCategory* shown) const
{
    Summary summary;
    summary.loading = !m_menu && m_host.menuStore()->error().isEmpty();
    summary.error = m_menu ? QString() : m_host.menuStore()->error();
    if (!m_menu)
        return summary;
    const MenuSnapshot& menu = *m_menu;
    summary.empty = menu.items.empty();
    bool anyShown = false;
    bool allSoldOut = true;
    for (const MenuItem& dish : menu.items) {
        summary.unchecked += dish.allergensChecked ? 0 : 1;
        summary.specials += menu.isSpecial(dish) ? 1 : 0;
        summary.offToday += menu.isOffToday(dish) ? 1 : 0;
        summary.notToday += menu.isOnToday(dish) ? 0 : 1;
        if (shown && dish.categoryId == shown->id) {
            anyShown = true;
            allSoldOut = allSoldOut && menu.todayOf(dish) == DishToday::soldOut;
        }
    }
    if (shown) {
        summary.shownCategory = shown->id;
        summary.shownName = shown->name.of(menu.settings.defaultLanguage);
        // The flag starts true and falls at the first dish still on sale, so anyShown is needed to
        // keep a category without dishes from counting as sold out.
        summary.allSoldOut = anyShown && allSoldOut;
    }
    return summary;
}

void MenuPageModel::rebuild()
{
    // A direct call also covers a change still waiting on the timer, so the pending run is
    // dropped.
    m_coalescing.stop();
    const auto& current = m_host.menu().current();
    // The page works on its own copy. The shown pointer below points into it, so it must be found
    // after this assignment.
    m_menu = current ? std::make_shared<const MenuSnapshot>(*current) : nullptr;
    const MenuCategory* shown = nullptr;
    if (m_menu) {
        const auto& categories = m_menu->categories;
        const auto chosen = std::ranges::find_if(categories, [&](const MenuCategory& c) { return c.id == m_chosenCategory; });
        shown = chosen != categories.end() ? &*chosen : categories.empty() ? nullptr : &categories.front();
    }
    const HostCore* opened = m_host.openCore();
    m_categories->sync(m_menu ? categoryRows(*m_menu) : std::vector<KeyedRow>());
    m_dishes->sync(shown ? dishRows(*m_menu, shown->id, opened ? &opened->images : nullptr) : std::vector<KeyedRow>());
    m_today->sync(m_menu ? todayRows(*m_menu) : std::vector<KeyedRow>());
    m_groups->sync(m_menu ? groupRows(*m_menu) : std::vector<KeyedRow>());
    // The lists are synced before changed goes out, so its listeners find rows and summary from
    // the same menu.
    if (Summary next = summarise(shown); !(next == m_summary)) {
        m_summary = std::move(next);
        Q_EMIT changed();
    }
}

} // namespace ostrel
