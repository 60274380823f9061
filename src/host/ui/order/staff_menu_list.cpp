// The staff order dialog's menu: categories and the dishes staff can add.
#include "host/ui/order/staff_menu_list.h"

#include "host/texts/host_texts.h"

#include <algorithm>

namespace ostrel {

namespace {

// Turns a menu snapshot into a flat list of category headers and dishes, and keeps a view in step
// as new snapshots arrive. Each snapshot is first made into finished rows with their texts and
// offers, so data only reads them back. The new rows are then compared with the old by id and
// kind: if they match in order, the contents are replaced in place, otherwise the model is reset.
// Kind is part of the comparison because a category and a dish may share an id.
[[nodiscard]] bool sameKeys(const std::vector<StaffMenuRow>& a, const std::vector<StaffMenuRow>& b)
{
    return std::ranges::equal(a, b, [](const StaffMenuRow& x, const StaffMenuRow& y) {
        return x.id == y.id && x.header == y.header;
    });
}

} // namespace

// Sold out is tested first, so a dish that is both sold out and off today shows as sold out.
DishOffer dishOffer(const MenuSnapshot& menu, const MenuItem& dish)
{
    if (dish.soldOut)
        return DishOffer::soldOut;
    if (menu.isOffToday(dish))
        return DishOffer::offToday;
    return DishOffer::add;
}

std::vector<StaffMenuRow> staffMenuRows(const MenuSnapshot& menu)
{
    const QString& language = menu.settings.defaultLanguage;
    const MoneyFormat money = menu.settings.money();
    std::vector<StaffMenuRow> rows;
    for (const MenuCategory& category : menu.categories) {
        const auto dishes = menu.itemsIn(category.id);
        // A category with no dishes has nothing to add under its heading.
        if (dishes.empty())
            continue;
        // A header leaves price empty and offer at its default, DishOffer::add.
        rows.push_back({.id = category.id, .header = true, .name = category.name.of(language)});
        for (const MenuItem& dish : dishes)
            rows.push_back({.id = dish.id,
                            .name = dish.name.of(language),
                            .price = money(menu.priceOf(dish)),
                            .offer = dishOffer(menu, dish)});
    }
    return rows;
}

int StaffMenuList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StaffMenuList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const StaffMenuRow& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case IdRole:
        return QVariant::fromValue(qint64(row.id));
    case HeaderRole:
        return row.header;
    case NameRole:
        return row.name;
    case PriceRole:
        return row.price;
    case CanAddRole:
        // The header test is needed because headers carry the default offer and would otherwise
        // count as dishes that can be added.
        return !row.header && row.offer == DishOffer::add;
    case StatusRole:
        // Leaving out a default lets compilers warn here when DishOffer gains a value. Headers get
        // the empty status through their default offer.
        switch (row.offer) {
        case DishOffer::soldOut:
            return hs(QStringLiteral("Sold out"));
        case DishOffer::offToday:
            return hs(QStringLiteral("Off today"));
        case DishOffer::add:
            return QString();
        }
        return {};
    default:
        return {};
    }
}

QHash<int, QByteArray> StaffMenuList::roleNames() const
{
    return {{IdRole, "rowId"},   {HeaderRole, "header"}, {NameRole, "name"},
            {PriceRole, "price"}, {CanAddRole, "canAdd"}, {StatusRole, "status"}};
}

void StaffMenuList::show(const MenuSnapshot& menu)
{
    std::vector<StaffMenuRow> rows = staffMenuRows(menu);
    // A new menu mostly changes what rows say (stock, prices), not which rows there are.
    if (sameKeys(rows, m_rows)) {
        m_rows = std::move(rows);
        // An empty list has no first or last index to signal. Otherwise no roles are named, which
        // tells views that any of them may have changed.
        if (!m_rows.empty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    // Rows were added, removed or moved, so views must drop their indexes and read everything
    // again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

} // namespace ostrel
