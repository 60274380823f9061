// The dish picker: which dishes a search lists, its checklist model, and its dialog.
#include "host/ui/order/dish_picker.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/order/id_lists.h"

#include <algorithm>

namespace ostrel {

namespace {

// Finds the menu dishes that match a search, shows them as a flat checklist of ticked ids, and
// asks for a selection in a dialog. A new menu, search or exclusion goes through rebuild, which
// filters the menu into sections and flattens those into rows. The ticked ids are kept apart from
// the rows, so a dish that a search hides stays chosen. Ticks reach the view as dataChanged on
// single rows, while a rebuild resets the whole model.
[[nodiscard]] bool nameHolds(const MenuItem& dish, const QString& query)
{
    if (query.isEmpty())
        return true;
    return std::ranges::any_of(dish.name.entries(),
                               [&](const LText::Entry& entry) { return entry.second.toLower().contains(query); });
}

} // namespace

// Walks every dish once per category, so dishes keep the order of menu.items inside their section,
// and a dish whose categoryId matches no listed category doesn't appear.
std::vector<DishPickerSection> pickerSections(const MenuSnapshot& menu, const QString& search,
                                              std::optional<std::int64_t> excluded)
{
    // nameHolds lowers only the dish names, so the query must arrive trimmed and lowered: " Soup "
    // becomes "soup" and finds "Tomato Soup". A search of spaces alone becomes empty and matches
    // every dish.
    const QString query = search.trimmed().toLower();
    std::vector<DishPickerSection> sections;
    for (const MenuCategory& category : menu.categories) {
        if (category.id < 1)
            continue;
        DishPickerSection section{category, {}};
        for (const MenuItem& dish : menu.items) {
            // An empty `excluded` compares unequal to every id, so without an exclusion this test
            // drops no dish.
            if (dish.categoryId == category.id && dish.id != excluded && nameHolds(dish, query))
                section.dishes.push_back(dish);
        }
        if (!section.dishes.empty())
            sections.push_back(std::move(section));
    }
    return sections;
}

int DishPickerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DishPickerModel::data(const QModelIndex& index, int role) const
{
    // checkIndex turns away invalid and out-of-range indexes before the row is used to index
    // m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_menu)
        return {};
    const auto& [category, dish] = m_rows[std::size_t(index.row())];
    const QString& language = m_menu->settings.defaultLanguage;
    switch (role) {
    case DishIdRole:
        return QVariant::fromValue(qint64(dish.id));
    case NameRole:
        return dish.name.of(language);
    case PriceRole:
        // This is the price stored on the dish, whereas the staff menu list asks the snapshot for
        // its price through priceOf.
        return m_menu->settings.money()(dish.price);
    case TickedRole:
        // Worked out from m_chosen on each read, so rows made by a rebuild show the right ticks
        // without any state being carried over.
        return std::ranges::find(m_chosen, dish.id) != m_chosen.end();
    case CategoryRole:
        return QString::number(category->id);
    default:
        return {};
    }
}

QHash<int, QByteArray> DishPickerModel::roleNames() const
{
    return {{DishIdRole, "dishId"},     {NameRole, "name"},         {PriceRole, "price"},
            {TickedRole, "ticked"},     {CategoryRole, "category"}};
}

void DishPickerModel::setMenu(const QVariant& menu)
{
    setMenu(menu.value<std::shared_ptr<const MenuSnapshot>>());
}

void DishPickerModel::setMenu(std::shared_ptr<const MenuSnapshot> menu)
{
    m_menu = std::move(menu);
    rebuild();
    Q_EMIT menuChanged();
}

void DishPickerModel::setSearch(const QString& search)
{
    // Without this check, setting the same text again would reset the list and lose the view's
    // place in it.
    if (search == m_search)
        return;
    m_search = search;
    rebuild();
    Q_EMIT searchChanged();
}

void DishPickerModel::setExcluded(qint64 id)
{
    // Zero and negative ids mean that no dish is excluded, matching the 0 that excluded() returns
    // in that case.
    m_excluded = id > 0 ? std::optional<std::int64_t>(id) : std::nullopt;
    rebuild();
    Q_EMIT excludedChanged();
}

// Keeps the first occurrence of each id, so {5, 7, 5} becomes {5, 7}. toggle relies on this, since
// it erases a single entry to untick a dish. This signals chosenIdsChanged but not `changed`,
// which is left to toggle.
void DishPickerModel::setChosen(std::vector<std::int64_t> ids)
{
    m_chosen.clear();
    for (const std::int64_t id : ids) {
        if (std::ranges::find(m_chosen, id) == m_chosen.end())
            m_chosen.push_back(id);
    }
    // With no rows there is no first or last index to signal.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {TickedRole});
    Q_EMIT chosenIdsChanged();
}

QVariantList DishPickerModel::chosenIdList() const
{
    return toVariantList(m_chosen);
}

void DishPickerModel::setChosenIdList(const QVariantList& ids)
{
    setChosen(toIds(ids));
}

QString DishPickerModel::countText() const
{
    return hs(QStringLiteral("{n, plural, one{# dish chosen} other{# dishes chosen}}"), {{"n", qint64(m_chosen.size())}});
}

// Ticking appends, so the order follows the latest ticks: from {5, 7}, toggling 5 twice gives {7}
// and then {7, 5}. An id with no listed row is still toggled, only without a dataChanged.
void DishPickerModel::toggle(qint64 dishId)
{
    if (const auto found = std::ranges::find(m_chosen, dishId); found != m_chosen.end())
        m_chosen.erase(found);
    else
        m_chosen.push_back(dishId);
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].second.id == dishId)
            Q_EMIT dataChanged(index(int(row)), index(int(row)), {TickedRole});
    }
    Q_EMIT chosenIdsChanged();
    Q_EMIT changed();
}

QString DishPickerModel::categoryName(const QString& category) const
{
    for (const DishPickerSection& section : m_sections) {
        // Compares as text because CategoryRole hands the id out as a string.
        if (QString::number(section.category.id) == category)
            return section.category.name.of(m_menu->settings.defaultLanguage);
    }
    return {};
}

void DishPickerModel::rebuild()
{
    // A search changes which dishes are listed; the checks have no state to keep.
    beginResetModel();
    m_sections = m_menu ? pickerSections(*m_menu, m_search, m_excluded) : std::vector<DishPickerSection>{};
    m_rows.clear();
    // The rows point at the categories inside m_sections, so m_sections must be complete before
    // this loop and must not be changed afterwards without building the rows again.
    for (const DishPickerSection& section : m_sections) {
        for (const MenuItem& dish : section.dishes)
            m_rows.emplace_back(&section.category, dish);
    }
    endResetModel();
}

// The parameters are taken by value because the coroutine outlives the call while it waits, and
// references could dangle by then.
QCoro::Task<std::optional<std::vector<std::int64_t>>> pickDishes(QPointer<QQuickItem> context,
                                                                 std::shared_ptr<const MenuSnapshot> menu, QString title,
                                                                 std::optional<std::int64_t> exclude,
                                                                 std::vector<std::int64_t> initial)
{
    auto asking = openDialog(context, QStringLiteral("Ostrel.Order.DishPickerDialog"),
                             {{QStringLiteral("title"), title},
                              {QStringLiteral("menu"), QVariant::fromValue(menu)},
                              {QStringLiteral("excluded"), QVariant::fromValue(qint64(exclude.value_or(0)))},
                              {QStringLiteral("initial"), toVariantList(initial)}});
    const auto answer = co_await asking;
    // No answer gives nullopt, while an answer with an empty list gives an empty vector, so a
    // caller can tell a closed dialog from a choice of no dishes.
    if (!answer)
        co_return std::nullopt;
    co_return toIds(answer->toList());
}

} // namespace ostrel
