// The Menu page's actions: order, sold out, today's marks and the dialogs.
#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/menu/category_dialog_model.h"
#include "host/ui/menu/group_editor_model.h"
#include "host/ui/menu/item_editor_model.h"
#include "host/ui/menu/menu_page_model.h"
#include "host/ui/menu/menu_rules.h"
#include "host/ui/root/host_providers.h"

namespace ostrel {

// Turns the staff's taps and drags into stored changes and editor dialogs. The invokable methods
// start a named screen action whose lambda returns the coroutine that does the work, and the
// storing ones pass the staff id to the menu service. They decide from m_menu, m_summary and the
// rows on display, which is what the page last showed, and they never write to these: a stored
// change comes back through the live store and rebuild. The editors open only when a menu is
// loaded and the member may manage it.
HostCore& MenuPageModel::core() const
{
    return m_host.core();
}

std::optional<std::int64_t> MenuPageModel::staffId() const
{
    return m_host.staffId();
}

void MenuPageModel::moveCategory(QQuickItem* context, int from, int to)
{
    runAction(this, QStringLiteral("moveCategory %1 %2").arg(from).arg(to), [=, this] {
        return guard(context, reorderCategories(from, to));
    });
}

void MenuPageModel::moveDish(QQuickItem* context, int from, int to)
{
    runAction(this, QStringLiteral("moveDish %1 %2").arg(from).arg(to), [=, this] { return guard(context, reorderDishes(from, to)); });
}

// The service gets the whole new order, not just the moved id. With ids 5, 7, 9, from 0 and to 2,
// taking out 5 leaves 7, 9, and position 2 puts it at the end: 7, 9, 5.
QCoro::Task<> MenuPageModel::reorderCategories(int from, int to)
{
    if (!m_menu || from == to)
        co_return;
    std::vector<std::int64_t> ids;
    for (const MenuCategory& category : m_menu->categories)
        ids.push_back(category.id);
    auto storing = core().menu.reorderCategories(movedIds(std::move(ids), from, to), staffId());
    co_await storing;
}

// The ids come from the rows on display and not from m_menu, so from and to index the same list
// the staff dragged in. Only the shown category's dishes are sent.
QCoro::Task<> MenuPageModel::reorderDishes(int from, int to)
{
    if (from == to)
        co_return;
    auto storing = core().menu.reorderItems(movedIds(shownDishIds(), from, to), staffId());
    co_await storing;
}

void MenuPageModel::switchSoldOut(QQuickItem* context)
{
    runAction(this, QStringLiteral("switchSoldOut"), [=, this] { return guard(context, storeSoldOut()); });
}

// Asks for the opposite of allSoldOut. With two of three dishes sold out the flag is false, so the
// rest are sold out too; with all three sold out, they are put back.
QCoro::Task<> MenuPageModel::storeSoldOut()
{
    if (!m_summary.shownCategory)
        co_return;
    auto storing = core().menu.setCategorySoldOut(*m_summary.shownCategory, !m_summary.allSoldOut, staffId());
    co_await storing;
}

void MenuPageModel::setDishToday(QQuickItem* context, qint64 id, int state)
{
    // The number comes from QML, so it is clamped before the cast: anything below available
    // becomes available, anything above soldOut becomes soldOut. This relies on those two being
    // the lowest and highest values of DishToday.
    const auto today = DishToday(std::clamp(state, int(DishToday::available), int(DishToday::soldOut)));
    const std::optional<MenuItem> dish = m_menu ? m_menu->item(id) : std::nullopt;
    // The name is looked up before the action starts, so the toast does not depend on a snapshot
    // that a rebuild may replace during the await.
    const QString name = dish ? dish->name.of(m_menu->settings.defaultLanguage) : QString();
    runAction(this, QStringLiteral("setDishToday %1 %2").arg(id).arg(state), [this, context, id, today, name] {
        // The inner lambda captures nothing and takes all it needs as parameters. Parameters are
        // kept in the coroutine's frame, whereas captures live in the lambda object, which is gone
        // by the time the coroutine resumes.
        return [](MenuPageModel* self, QPointer<QQuickItem> context, std::int64_t id, DishToday today,
                  QString name) -> QCoro::Task<> {
            auto storing = self->storeToday(id, today);
            co_await storing;
            showToast(context.data(), name + QStringLiteral(" · ") + dishTodayLabel(today), dishTodayIcon(today));
        }(this, context, id, today, name);
    });
}

QCoro::Task<> MenuPageModel::storeToday(std::int64_t id, DishToday state)
{
    auto storing = core().menu.setToday(id, state, staffId());
    co_await storing;
}

void MenuPageModel::clearSpecials(QQuickItem* context)
{
    runAction(this, QStringLiteral("clearSpecials"), [=, this] {
        return guard(context, askClearSpecials(context));
    });
}

// Nothing is cleared unless the staff agree and the page is still there: a page closed behind the
// question counts as a refusal.
QCoro::Task<> MenuPageModel::askClearSpecials(QPointer<QQuickItem> context)
{
    auto asking = confirm(context, hs(QStringLiteral("Clear today's specials?")),
                          hs(QStringLiteral("The dishes stay on the menu; they are just no longer specials.")),
                          hs(QStringLiteral("Clear")));
    if (!co_await asking || !context)
        co_return;
    auto clearing = core().menu.clearSpecials(staffId());
    co_await clearing;
    showToast(context.data(), hs(QStringLiteral("Today's specials cleared")), QStringLiteral("star_outline"));
}

void MenuPageModel::editCategory(QQuickItem* context, const QVariant& id)
{
    if (!m_menu || !canManage())
        return;
    std::optional<MenuCategory> category;
    // Both checks are needed: a QML undefined arrives as an invalid variant, a QML null as a valid
    // one that is null.
    if (id.isValid() && !id.isNull())
        category = m_menu->category(id.toLongLong());
    // The lambda is mutable so that its copy of the category can be moved out; captures are const
    // otherwise and the move would turn into a copy.
    runAction(this, QStringLiteral("editCategory") + u' ' + id.toString(), [=, this]() mutable {
        return showCategoryDialog(context, m_host, std::move(category), m_menu->settings.languages);
    });
}

// An id that has left the menu is ignored. A new dish takes its category from the one on show, so
// with no category there is nothing to open.
void MenuPageModel::editDish(QQuickItem* context, qint64 id)
{
    if (!m_menu || !canManage())
        return;
    MenuItem dish;
    if (id != 0) {
        const auto found = m_menu->item(id);
        if (!found)
            return;
        // The editor gets its own copy, as the snapshot is shared and const.
        dish = *found;
    } else if (m_summary.shownCategory) {
        dish.categoryId = *m_summary.shownCategory;
    } else {
        return;
    }
    runAction(this, QStringLiteral("editDish") + u' ' + QString::number(id), [=, this]() mutable {
        return showItemEditor(context, m_host, m_menu, std::move(dish));
    });
}

// An empty group stands for a new one, so an id that is not found must return early; otherwise the
// editor would open as if for a new group.
void MenuPageModel::editGroup(QQuickItem* context, qint64 id)
{
    if (!m_menu || !canManage())
        return;
    std::optional<ModifierGroup> group;
    if (id != 0) {
        const auto found = std::ranges::find(m_menu->modifierGroups, std::int64_t(id), &ModifierGroup::id);
        if (found == m_menu->modifierGroups.end())
            return;
        group = *found;
    }
    runAction(this, QStringLiteral("editGroup") + u' ' + QString::number(id), [=, this]() mutable {
        return showGroupEditor(context, m_host, std::move(group), m_menu);
    });
}

} // namespace ostrel
