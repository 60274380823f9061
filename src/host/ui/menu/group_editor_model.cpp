// The option group editor's view model and the call that opens it.
#include "host/ui/menu/group_editor_model.h"

#include "core/async/task.h"
#include "core/refused_action.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/menu/group_rules.h"
#include "host/ui/menu/menu_rules.h"
#include "host/ui/menu/model_dialog.h"
#include "host/ui/order/dish_picker.h"
#include "host/ui/root/host_providers.h"

#include <algorithm>

namespace ostrel {

// An empty `group` opens the editor for a new one; otherwise the name, limits and options are
// copied, so edits leave `m_group` as it was opened.
GroupEditorModel::GroupEditorModel(HostProviders& host, std::optional<ModifierGroup> group,
                                   std::shared_ptr<const MenuSnapshot> menu, QObject* parent)
    : QObject(parent), m_host(host), m_group(std::move(group)), m_menu(std::move(menu))
{
    // A new group keeps the header's defaults: no name, limits 0 and 1, no drafts.
    if (!m_group)
        return;
    m_name = m_group->name;
    m_min = int(m_group->minSelect);
    m_max = int(m_group->maxSelect);
    // Each draft keeps the stored option's id beside its new key, so `edited()` can hand that id
    // back on save.
    for (const ModifierOption& option : m_group->options)
        append(option.id, option.name, option.priceDelta);
}

QVariantMap GroupEditorModel::name() const
{
    return textMap(m_name);
}

// `name` is a CONSTANT property, so this signal makes bindings read `min` and `max` again, but not
// the name being typed.
void GroupEditorModel::setName(const QVariantMap& name)
{
    m_name = textOf(name);
    Q_EMIT changed();
}

void GroupEditorModel::setMinText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Only the parse is settled here, so "2.5" gives 0; how the two limits fit together waits for
    // `groupProblem` in `save()`.
    m_min = ok ? value : 0;
    Q_EMIT changed();
}

void GroupEditorModel::setMaxText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    m_max = ok ? value : 1;
    Q_EMIT changed();
}

QVariantList GroupEditorModel::keys() const
{
    QVariantList out;
    for (const Draft& d : m_drafts)
        out << d.key;
    return out;
}

// Null for an unknown key. The pointer goes into `m_drafts`, so it must not be kept across an
// append or a removal.
GroupEditorModel::Draft* GroupEditorModel::draft(int key)
{
    const auto found = std::ranges::find(m_drafts, key, &Draft::key);
    return found == m_drafts.end() ? nullptr : &*found;
}

const GroupEditorModel::Draft* GroupEditorModel::draft(int key) const
{
    const auto found = std::ranges::find(m_drafts, key, &Draft::key);
    return found == m_drafts.end() ? nullptr : &*found;
}

QVariantMap GroupEditorModel::draftName(int key) const
{
    const Draft* d = draft(key);
    return d ? textMap(d->name) : QVariantMap();
}

QString GroupEditorModel::draftPrice(int key) const
{
    const Draft* d = draft(key);
    return d ? m_menu->settings.money().plain(d->price) : QString();
}

void GroupEditorModel::setDraftName(int key, const QVariantMap& name)
{
    if (Draft* d = draft(key))
        d->name = textOf(name);
    Q_EMIT changed();
}

// Text the menu's money format can't parse counts as no extra price. An unknown key changes
// nothing, though the signal is still sent.
void GroupEditorModel::setDraftPrice(int key, const QString& text)
{
    if (Draft* d = draft(key))
        d->price = m_menu->settings.money().parse(text).value_or(0);
    // Not `keysChanged`: the set of cards is the same, so the key list need not be read again
    // while someone types.
    Q_EMIT changed();
}

// Keys only count up and are not reused: after options 1, 2 and 3, removing 2 and adding another
// gives 1, 3, 4. Sends no signal, so callers that run after construction emit `keysChanged`
// themselves.
void GroupEditorModel::append(std::int64_t id, LText name, std::int64_t price)
{
    m_drafts.push_back({.key = m_nextKey++, .id = id, .name = std::move(name), .price = price});
}

void GroupEditorModel::addOption()
{
    append(0, {}, 0);
    Q_EMIT keysChanged();
}

void GroupEditorModel::removeOption(int key)
{
    std::erase_if(m_drafts, [key](const Draft& d) { return d.key == key; });
    Q_EMIT keysChanged();
}

// An option made from a dish takes over its name but not its id, so it has no link back to the
// dish. Ids the menu lacks are skipped.
void GroupEditorModel::appendDishes(const std::vector<std::int64_t>& ids)
{
    for (const std::int64_t id : ids)
        if (const auto dish = m_menu->item(id))
            append(0, dish->name, 0);
    Q_EMIT keysChanged();
}

void GroupEditorModel::addDishes(QQuickItem* context)
{
    runAction(this, QStringLiteral("addDishes"), [=, this] { return pickDishesAsOptions(context); });
}

QCoro::Task<> GroupEditorModel::pickDishesAsOptions(QPointer<QQuickItem> context)
{
    // Taken before the wait, because the model can be deleted while the picker is open; no member
    // may be touched afterwards until this is checked.
    QPointer<GroupEditorModel> alive(this);
    auto picking = pickDishes(context, m_menu, hs(QStringLiteral("Add dishes as options")), std::nullopt, {});
    const auto picked = co_await picking;
    if (picked && alive)
        appendDishes(*picked);
}

// Options follow the order of the drafts. The keys stay behind, and a new group goes out with id
// 0, like options added here.
ModifierGroup GroupEditorModel::edited() const
{
    ModifierGroup group{.id = m_group ? m_group->id : 0, .name = m_name, .minSelect = m_min, .maxSelect = m_max};
    for (const Draft& d : m_drafts)
        group.options.push_back({.id = d.id, .name = d.name, .priceDelta = d.price});
    return group;
}

void GroupEditorModel::save(QQuickItem* context)
{
    // True for an empty list as well, so a group with no options gets past this check and is
    // refused by `groupProblem` below.
    const bool named = std::ranges::all_of(m_drafts, [](const Draft& d) { return !d.name.isEmpty(); });
    if (m_name.isEmpty() || !named)
        return;
    // For example, limits 2 and 3 with a single option are refused here, and nothing is stored.
    if (const QString problem = groupProblem(m_min, m_max, int(m_drafts.size())); !problem.isEmpty()) {
        showError(context, std::make_exception_ptr(RefusedAction(problem.toStdString())));
        return;
    }
    spawn(m_busy.runBusy([this] { return store(); }));
}

QCoro::Task<> GroupEditorModel::store()
{
    QPointer<GroupEditorModel> alive(this);
    // `edited()` builds its copy as the call is made, so typing during the save does not change
    // what is stored.
    auto saving = m_host.core().menu.saveModifierGroup(edited(), {}, m_host.staffId());
    co_await saving;
    // Reached only when the save succeeded; a failure leaves the coroutine at the wait above and
    // `done` is not sent.
    if (alive)
        Q_EMIT done();
}

void GroupEditorModel::remove(QQuickItem* context)
{
    // A new group has nothing stored to delete. This check is also what lets `askDelete` read
    // `m_group->id` without testing it.
    if (m_busy.busy() || !m_group)
        return;
    runAction(this, QStringLiteral("remove"), [=, this] { return askDelete(context); });
}

QCoro::Task<> GroupEditorModel::askDelete(QPointer<QQuickItem> context)
{
    QPointer<GroupEditorModel> alive(this);
    auto asking = confirm(context, hs(QStringLiteral("Delete option group?")), groupDeleteMessage(*m_menu, m_group->id),
                          hs(QStringLiteral("Delete")), {}, true);
    // The wait comes first in the condition, so `alive` is tested after the answer, before any
    // member is used again.
    if (!co_await asking || !alive)
        co_return;
    // The busy state covers the deletion only, not the question before it. The inner coroutine
    // needs its own `alive`, as the model may go away during this second wait.
    auto deleting = m_busy.runBusy([this]() -> QCoro::Task<> {
        QPointer<GroupEditorModel> alive(this);
        auto removing = m_host.core().menu.deleteModifierGroup(m_group->id, m_host.staffId());
        co_await removing;
        if (alive)
            Q_EMIT done();
    });
    co_await deleting;
}

QCoro::Task<> showGroupEditor(QPointer<QQuickItem> context, HostProviders& host, std::optional<ModifierGroup> group,
                              std::shared_ptr<const MenuSnapshot> menu)
{
    // The model is made without a parent, at the call itself rather than when the task is awaited,
    // since this function is not a coroutine.
    auto* model = new GroupEditorModel(host, std::move(group), std::move(menu));
    return showModelDialog(context, QStringLiteral("GroupEditor"), model);
}

} // namespace ostrel
