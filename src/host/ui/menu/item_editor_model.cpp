// The dish editor's view model and the call that opens it.
#include "host/ui/menu/item_editor_model.h"

#include "core/async/task.h"
#include "core/schedule.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/menu/menu_rules.h"
#include "host/ui/menu/model_dialog.h"
#include "host/ui/order/dish_picker.h"
#include "host/ui/root/host_providers.h"

#include <algorithm>

namespace ostrel {

namespace {

// No value shows as an empty field, while a stored 0 shows as "0"; `countOf` keeps the same
// distinction on the way back.
QString countText(const std::optional<std::int64_t>& value)
{
    return value ? QString::number(*value) : QString();
}

// Blank text and text that is not a whole number both mean no value, so "12" gives 12 and "1.5"
// gives none.
std::optional<std::int64_t> countOf(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

// The codes of the fixed list that `chosen` holds, in the list's order.
QStringList inListOrder(const QStringList& list, const QStringList& chosen)
{
    // Walking the list instead of `chosen` also drops codes the list lacks and repeated ones: list
    // a, b, c with chosen c, x, a gives a, c.
    QStringList kept;
    for (const QString& code : list)
        if (chosen.contains(code))
            kept << code;
    return kept;
}

// Makes one entry per code of the fixed list, chosen or not. A chosen code outside the list gets
// no chip.
QVariantList chips(const QStringList& codes, const QStringList& chosen, QString (*label)(const QString&))
{
    QVariantList out;
    for (const QString& code : codes)
        out << QVariantMap{{QStringLiteral("code"), code},
                           {QStringLiteral("label"), label(code)},
                           {QStringLiteral("selected"), chosen.contains(code)}};
    return out;
}

// The mark is the day's key rather than a flag, so it names the day it was set for.
std::optional<QString> markIf(bool set, const QString& day)
{
    return set ? std::optional(day) : std::nullopt;
}

} // namespace

// Members are set in the order the header declares them, so `m_menu` and `m_dish` come first and
// the rest read those; the parameters are already moved from. A new dish starts with a blank price
// instead of a zero, which keeps `priceError` set until one is typed.
ItemEditorModel::ItemEditorModel(HostProviders& host, std::shared_ptr<const MenuSnapshot> menu, MenuItem dish,
                                 QObject* parent)
    : QObject(parent),
      m_host(host),
      m_menu(std::move(menu)),
      m_dish(std::move(dish)),
      m_openedToday(m_menu->todayOf(m_dish)),
      m_imageId(m_dish.imageId),
      m_categoryId(m_dish.categoryId),
      m_price(m_dish.id == 0 ? QString() : m_menu->settings.money().plain(m_dish.price)),
      m_name(m_dish.name),
      m_description(m_dish.description),
      m_visible(m_dish.visible),
      m_today(m_openedToday),
      m_groupIds(m_dish.modifierGroupIds),
      m_tags(m_dish.tags),
      m_spice(int(m_dish.spiceLevel)),
      m_allergens(m_dish.allergens),
      m_allergensChecked(m_dish.allergensChecked),
      m_prep(countText(m_dish.prepMinutes)),
      m_calories(countText(m_dish.calories)),
      m_stock(countText(m_dish.stock)),
      m_days(m_dish.availableDays),
      m_pairs(m_dish.pairsWith)
{
}

// Uses the name the dish was opened with, so the title stays put while a new name is typed.
QString ItemEditorModel::title() const
{
    return isNew() ? hs(QStringLiteral("New item"))
                   : hs(QStringLiteral("Edit {name}"), {{"name", m_dish.name.of(m_menu->settings.defaultLanguage)}});
}

QStringList ItemEditorModel::languages() const
{
    return m_menu->settings.languages;
}

QVariantList ItemEditorModel::categories() const
{
    QVariantList out;
    for (const MenuCategory& category : m_menu->categories)
        out << QVariantMap{{QStringLiteral("id"), qint64(category.id)},
                           {QStringLiteral("name"), category.name.of(m_menu->settings.defaultLanguage)}};
    return out;
}

// An empty URL when the dish has no photo or the host has no open core; `openCore()` can return
// null, hence the check.
QUrl ItemEditorModel::photo() const
{
    const HostCore* core = m_host.openCore();
    return m_imageId && core ? core->images.image(*m_imageId) : QUrl();
}

int ItemEditorModel::categoryIndex() const
{
    const auto found = std::ranges::find(m_menu->categories, m_categoryId, &MenuCategory::id);
    return found == m_menu->categories.end() ? -1 : int(found - m_menu->categories.begin());
}

void ItemEditorModel::setCategoryId(qint64 id)
{
    m_categoryId = id;
    Q_EMIT changed();
}

void ItemEditorModel::setPrice(const QString& price)
{
    m_price = price;
    Q_EMIT changed();
}

// An empty result means the price parses, which `valid()` relies on. The text is kept as typed, so
// a half-written price stays in its field.
QString ItemEditorModel::priceError() const
{
    return m_menu->settings.money().parse(m_price) ? QString() : hs(QStringLiteral("Enter a price"));
}

QVariantMap ItemEditorModel::name() const
{
    return textMap(m_name);
}

QVariantMap ItemEditorModel::description() const
{
    return textMap(m_description);
}

void ItemEditorModel::setName(const QVariantMap& name)
{
    m_name = textOf(name);
    Q_EMIT changed();
}

void ItemEditorModel::setDescription(const QVariantMap& description)
{
    m_description = textOf(description);
    Q_EMIT changed();
}

void ItemEditorModel::setVisible(bool visible)
{
    m_visible = visible;
    Q_EMIT changed();
}

void ItemEditorModel::setToday(int state)
{
    // Clamped before the cast, so a number from QML can't become a state outside `available` to
    // `soldOut`.
    m_today = DishToday(std::clamp(state, int(DishToday::available), int(DishToday::soldOut)));
    Q_EMIT changed();
}

QVariantList ItemEditorModel::groups() const
{
    QVariantList out;
    for (const ModifierGroup& group : m_menu->modifierGroups)
        out << QVariantMap{{QStringLiteral("id"), qint64(group.id)},
                           {QStringLiteral("name"), group.name.of(m_menu->settings.defaultLanguage)},
                           {QStringLiteral("selected"), std::ranges::find(m_groupIds, group.id) != m_groupIds.end()}};
    return out;
}

void ItemEditorModel::toggleGroup(qint64 id, bool chosen)
{
    // Removing first keeps an id from being listed twice. A group chosen again moves to the end:
    // 3, 5 with 3 chosen becomes 5, 3, and that order is saved.
    std::erase(m_groupIds, id);
    if (chosen)
        m_groupIds.push_back(id);
    Q_EMIT changed();
}

QVariantList ItemEditorModel::tags() const
{
    return chips(kDishTags, m_tags, tagLabel);
}

void ItemEditorModel::toggleTag(const QString& code, bool chosen)
{
    // The order of picking does not matter here, unlike for groups, because `edited()` puts tags
    // back in the list's order.
    m_tags.removeAll(code);
    if (chosen)
        m_tags << code;
    Q_EMIT changed();
}

void ItemEditorModel::setSpice(int level)
{
    m_spice = std::clamp(level, 0, MenuService::kMaxSpiceLevel);
    Q_EMIT changed();
}

QVariantList ItemEditorModel::spiceLevels() const
{
    QVariantList out;
    // An entry's position equals its level, starting with 0, which has no icon.
    for (int level = 0; level <= MenuService::kMaxSpiceLevel; ++level)
        out << QVariantMap{{QStringLiteral("label"), spiceLabel(level)},
                           {QStringLiteral("icon"), level > 0 ? QStringLiteral("local_fire_department") : QString()}};
    return out;
}

QVariantList ItemEditorModel::allergens() const
{
    return chips(kDishAllergens, m_allergens, allergenLabel);
}

// Leaves `m_allergensChecked` alone; that mark is set separately.
void ItemEditorModel::toggleAllergen(const QString& code, bool chosen)
{
    m_allergens.removeAll(code);
    if (chosen)
        m_allergens << code;
    Q_EMIT changed();
}

void ItemEditorModel::setAllergensChecked(bool checked)
{
    m_allergensChecked = checked;
    Q_EMIT changed();
}

// Kept as text until `edited()` turns it into a number, as are calories and stock, so clearing a
// field means no value.
void ItemEditorModel::setPrep(const QString& text)
{
    m_prep = text;
    Q_EMIT changed();
}

void ItemEditorModel::setCalories(const QString& text)
{
    m_calories = text;
    Q_EMIT changed();
}

void ItemEditorModel::setStock(const QString& text)
{
    m_stock = text;
    Q_EMIT changed();
}

QVariantList ItemEditorModel::days() const
{
    return intList(m_days);
}

void ItemEditorModel::toggleDay(int weekday, bool chosen)
{
    // Days stand in the order they were picked until `edited()` sorts them.
    std::erase(m_days, weekday);
    if (chosen)
        m_days.push_back(weekday);
    Q_EMIT changed();
}

QVariantList ItemEditorModel::pairs() const
{
    // Dishes deleted since keep their id but show no chip.
    QVariantList out;
    // The ids skipped here are still in `m_pairs`, so a save writes them back.
    for (const std::int64_t id : m_pairs)
        if (const auto dish = m_menu->item(id))
            out << QVariantMap{{QStringLiteral("id"), qint64(id)},
                               {QStringLiteral("name"), dish->name.of(m_menu->settings.defaultLanguage)}};
    return out;
}

void ItemEditorModel::removePair(qint64 id)
{
    std::erase(m_pairs, id);
    Q_EMIT changed();
}

void ItemEditorModel::pickPairs(QQuickItem* context)
{
    runAction(this, QStringLiteral("pickPairs"), [=, this] { return choosePairs(context); });
}

QCoro::Task<> ItemEditorModel::choosePairs(QPointer<QQuickItem> context)
{
    QPointer<ItemEditorModel> alive(this);
    // An existing dish passes its own id along with the current pairs; a new one has no id to
    // pass.
    auto picking = pickDishes(context, m_menu, hs(QStringLiteral("Goes well with")),
                              isNew() ? std::nullopt : std::optional(m_dish.id), m_pairs);
    const auto picked = co_await picking;
    if (!picked || !alive)
        co_return;
    // The picked list replaces the old one, so pairs missing from it are gone.
    m_pairs = *picked;
    Q_EMIT changed();
}

// Tags and allergens are counted through the fixed lists, so codes without a chip don't add to the
// number. Two groups, one tag, three allergens and spice level 2 give 2 + 1 + 3 + 1 = 7.
int ItemEditorModel::badge() const
{
    return int(m_groupIds.size()) + int(inListOrder(kDishTags, m_tags).size())
           + int(inListOrder(kDishAllergens, m_allergens).size()) + (m_spice > 0 ? 1 : 0);
}

void ItemEditorModel::choosePhoto(const QUrl& file)
{
    // A URL that is not a local file is ignored without a message, since `storePhoto` needs a
    // path.
    if (!file.isLocalFile())
        return;
    spawn(m_busy.runBusy([this, path = file.toLocalFile()] { return storePhoto(path); }));
}

QCoro::Task<> ItemEditorModel::storePhoto(QString path)
{
    QPointer<ItemEditorModel> alive(this);
    auto adding = m_host.core().images.addFile(path);
    const QString id = co_await adding;
    if (!alive)
        co_return;
    // The old photo stays until the new one is stored; if storing fails, this line is not reached
    // and the old one is kept.
    m_imageId = id;
    Q_EMIT changed();
}

// Clears the reference only; the picture itself is not deleted from the photo store here.
void ItemEditorModel::removePhoto()
{
    m_imageId.reset();
    Q_EMIT changed();
}

bool ItemEditorModel::valid() const
{
    return !m_name.isEmpty() && priceError().isEmpty();
}

void ItemEditorModel::save()
{
    // Checked before the busy state starts, so an incomplete dish stores nothing and leaves the
    // editor open.
    if (!valid()) {
        Q_EMIT basicsAsked();
        return;
    }
    spawn(m_busy.runBusy([this] { return store(); }));
}

MenuItem ItemEditorModel::edited(const std::optional<MenuItem>& fresh, const QString& today) const
{
    // Starting from the opened dish keeps its id and any field this editor does not set.
    MenuItem dish = m_dish;
    dish.categoryId = m_categoryId;
    dish.name = m_name;
    dish.description = m_description;
    // `save()` has already refused a price that does not parse; the 0 is for a direct call with
    // such text.
    dish.price = m_menu->settings.money().parse(m_price).value_or(0);
    dish.imageId = m_imageId;
    dish.tags = inListOrder(kDishTags, m_tags);
    dish.visible = m_visible;
    dish.modifierGroupIds = m_groupIds;
    dish.allergens = inListOrder(kDishAllergens, m_allergens);
    dish.allergensChecked = m_allergensChecked;
    dish.spiceLevel = m_spice;
    dish.calories = countOf(m_calories);
    dish.prepMinutes = countOf(m_prep);
    dish.stock = countOf(m_stock);
    dish.pairsWith = m_pairs;
    dish.availableDays = m_days;
    std::ranges::sort(dish.availableDays);
    // Marks staff set elsewhere meanwhile stand unless the today choice changed here.
    if (fresh) {
        dish.soldOut = fresh->soldOut;
        dish.specialDate = fresh->specialDate;
        dish.offDate = fresh->offDate;
    } else {
        // All three marks come from one choice, so at most one is set: "special" gives today's key
        // as `specialDate`, no `offDate` and not sold out, and "available" clears all three.
        dish.soldOut = m_today == DishToday::soldOut;
        dish.specialDate = markIf(m_today == DishToday::special, today);
        dish.offDate = markIf(m_today == DishToday::off, today);
    }
    return dish;
}

QCoro::Task<> ItemEditorModel::store()
{
    std::optional<MenuItem> fresh;
    // The stored dish is looked up only when the today choice equals the one at opening, which
    // includes a choice changed and then changed back. Otherwise `fresh` stays empty and the
    // choice made here is written.
    if (!isNew() && m_today == m_openedToday) {
        // Read from the host's current menu, as `m_menu` is still the snapshot from when the
        // editor opened. If the dish is no longer there, `fresh` stays empty too.
        if (const auto& latest = m_host.menu().current())
            fresh = latest->item(m_dish.id);
    }
    // Built before the wait, so edits made while the save runs are not part of it.
    const MenuItem dish = edited(fresh, dateKey(QDateTime::currentDateTime()));
    ItemSave options;
    // The stock at opening goes along with the edited one; a new dish has no earlier stock to
    // report.
    if (!isNew())
        options.stockWhenOpened = m_dish.stock;
    QPointer<ItemEditorModel> alive(this);
    auto saving = m_host.core().menu.saveItem(dish, options, m_host.staffId());
    co_await saving;
    // The toast and the signal both need the model, which may have been closed during the save.
    if (!alive)
        co_return;
    showToast(this, hs(QStringLiteral("Saved")));
    Q_EMIT done();
}

void ItemEditorModel::remove(QQuickItem* context)
{
    runAction(this, QStringLiteral("remove"), [=, this] { return guard(context, askDelete(context)); });
}

// Waits twice, for the answer and for the deletion, and checks `alive` after each, since the
// dialog can close in between.
QCoro::Task<> ItemEditorModel::askDelete(QPointer<QQuickItem> context)
{
    QPointer<ItemEditorModel> alive(this);
    auto asking = confirm(context, hs(QStringLiteral("Delete item?")), hs(QStringLiteral("Past orders keep their copy of it.")),
                          hs(QStringLiteral("Delete")), {}, true);
    if (!co_await asking || !alive)
        co_return;
    auto deleting = m_host.core().menu.deleteItem(m_dish.id, m_host.staffId());
    co_await deleting;
    if (alive)
        Q_EMIT done();
}

QCoro::Task<> showItemEditor(QPointer<QQuickItem> context, HostProviders& host,
                             std::shared_ptr<const MenuSnapshot> menu, MenuItem dish)
{
    // A dish with id 0 opens as a new one; its other fields still fill the form, except the price.
    auto* model = new ItemEditorModel(host, std::move(menu), std::move(dish));
    return showModelDialog(context, QStringLiteral("ItemEditor"), model);
}

} // namespace ostrel
