// The category dialog's view model and the call that opens it.
#include "host/ui/menu/category_dialog_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/menu/menu_rules.h"
#include "host/ui/menu/model_dialog.h"
#include "host/ui/root/host_providers.h"

#include <algorithm>

namespace ostrel {

CategoryDialogModel::CategoryDialogModel(HostProviders& host, std::optional<MenuCategory> category,
                                         QStringList languages, QObject* parent)
    : QObject(parent), m_host(host), m_category(std::move(category)), m_languages(std::move(languages))
{
    // Without a category the defaults from the header stand: visible, no schedule and an empty
    // name.
    if (m_category) {
        m_name = m_category->name;
        m_visible = m_category->visible;
        m_scheduled = m_category->scheduled();
        // A category with no stored hours still gets the default ones, so the time fields have
        // something to show once the schedule is switched on.
        m_from = m_category->availableFrom.value_or(kDefaultFrom);
        m_to = m_category->availableTo.value_or(kDefaultTo);
        m_days = m_category->availableDays;
    }
}

QVariantMap CategoryDialogModel::name() const
{
    return textMap(m_name);
}

void CategoryDialogModel::setName(const QVariantMap& name)
{
    m_name = textOf(name);
    Q_EMIT changed();
}

void CategoryDialogModel::setVisible(bool visible)
{
    m_visible = visible;
    Q_EMIT changed();
}

void CategoryDialogModel::setScheduled(bool scheduled)
{
    m_scheduled = scheduled;
    Q_EMIT changed();
}

void CategoryDialogModel::setFrom(int minutes)
{
    m_from = minutes;
    Q_EMIT changed();
}

void CategoryDialogModel::setTo(int minutes)
{
    m_to = minutes;
    Q_EMIT changed();
}

QVariantList CategoryDialogModel::days() const
{
    return intList(m_days);
}

void CategoryDialogModel::toggleDay(int weekday, bool chosen)
{
    // Erasing first keeps a day from being listed twice when it is chosen again. The list is in
    // the order of choosing; store() sorts it.
    std::erase(m_days, weekday);
    if (chosen)
        m_days.push_back(weekday);
    Q_EMIT changed();
}

void CategoryDialogModel::save()
{
    // The name fields show their own message.
    if (m_name.isEmpty())
        return;
    // QML calls this as a plain method and cannot await it, so the task is handed to spawn.
    spawn(m_busy.runBusy([this] { return store(); }));
}

QCoro::Task<> CategoryDialogModel::store()
{
    // With the schedule off, no days or times are sent. The members keep theirs, so switching it
    // on again in the same dialog brings them back.
    std::vector<int> days = m_scheduled ? m_days : std::vector<int>();
    std::ranges::sort(days);
    // An empty id marks a category that is not stored yet.
    CategorySave options{.id = m_category ? std::optional(m_category->id) : std::nullopt,
                         .visible = m_visible,
                         .availableFrom = m_scheduled ? std::optional(m_from) : std::nullopt,
                         .availableTo = m_scheduled ? std::optional(m_to) : std::nullopt,
                         .availableDays = std::move(days)};
    // The dialog can be gone by the time the save returns, so the pointer is tested before the
    // signal. A failed save throws at the co_await and never reaches done().
    QPointer<CategoryDialogModel> alive(this);
    auto saving = m_host.core().menu.saveCategory(m_name, std::move(options), m_host.staffId());
    co_await saving;
    if (alive)
        Q_EMIT done();
}

void CategoryDialogModel::remove(QQuickItem* context)
{
    runAction(this, QStringLiteral("remove"), [=, this] { return askDelete(context); });
}

QCoro::Task<> CategoryDialogModel::askDelete(QPointer<QQuickItem> context)
{
    QPointer<CategoryDialogModel> alive(this);
    auto asking = confirm(context, hs(QStringLiteral("Delete category?")), hs(QStringLiteral("Only empty categories can be deleted.")),
                          hs(QStringLiteral("Delete")), {}, true);
    // The answer is awaited first and `alive` read after it, since the model may be destroyed
    // while the question is open.
    if (!co_await asking || !alive)
        co_return;
    // The busy state begins only after a yes, so the dialog is not marked busy while the question
    // is up.
    auto deleting = m_busy.runBusy([this] { return deleteStored(); });
    co_await deleting;
}

QCoro::Task<> CategoryDialogModel::deleteStored()
{
    // A new category has nothing stored to delete, so this ends without done().
    if (!m_category)
        co_return;
    QPointer<CategoryDialogModel> alive(this);
    auto deleting = m_host.core().menu.deleteCategory(m_category->id, m_host.staffId());
    co_await deleting;
    if (alive)
        Q_EMIT done();
}

QCoro::Task<> showCategoryDialog(QPointer<QQuickItem> context, HostProviders& host,
                                 std::optional<MenuCategory> category, QStringList languages)
{
    // This function is no coroutine: the model is built during the call, and the task returned is
    // the one from showModelDialog.
    auto* model = new CategoryDialogModel(host, std::move(category), std::move(languages));
    return showModelDialog(context, QStringLiteral("CategoryDialog"), model);
}

} // namespace ostrel
