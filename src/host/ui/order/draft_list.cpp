// The staff order's draft lines as a list model.
#include "host/ui/order/draft_list.h"

#include <algorithm>

namespace ostrel {

// Presents the draft order's lines to the view and wraps each change to the draft in the matching
// model signal. Adding a dish either raises the quantity of an existing row or inserts a row at
// the end, depending on whether the draft already holds that dish with the same options. The
// merging and quantity limits belong to the draft, and the menu supplies the language and option
// names. An option id that isn't in the dish's groups adds no name to the text.
QString optionNames(const MenuSnapshot& menu, const MenuItem& dish, const std::vector<std::int64_t>& optionIds)
{
    const QString& language = menu.settings.defaultLanguage;
    QStringList names;
    for (const ModifierGroup& group : menu.groupsFor(dish)) {
        for (const ModifierOption& option : group.options) {
            if (std::ranges::find(optionIds, option.id) != optionIds.end())
                names << option.name.of(language);
        }
    }
    return names.join(QStringLiteral(", "));
}

int DraftList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_draft.lines().size());
}

QVariant DraftList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_menu)
        return {};
    const DraftLine& line = m_draft.lines()[std::size_t(index.row())];
    switch (role) {
    case NameRole:
        return line.dish.name.of(m_menu->settings.defaultLanguage);
    case OptionsRole:
        return optionNames(*m_menu, line.dish, line.optionIds);
    case QuantityRole:
        return line.quantity;
    case KeyRole: {
        // Sorts a copy so that the key ignores the order of choosing, as the draft's merging does:
        // dish 12 with options {9, 4} gives "12-4-9".
        std::vector<std::int64_t> options = line.optionIds;
        std::ranges::sort(options);
        QStringList key{QString::number(line.dish.id)};
        for (const std::int64_t option : options)
            key << QString::number(option);
        return key.join(u'-');
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> DraftList::roleNames() const
{
    return {{NameRole, "name"}, {OptionsRole, "options"}, {QuantityRole, "quantity"}, {KeyRole, "key"}};
}

void DraftList::setMenu(std::shared_ptr<const MenuSnapshot> menu)
{
    m_menu = std::move(menu);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

void DraftList::add(const MenuItem& dish, std::vector<std::int64_t> optionIds)
{
    // Looked up before the draft changes, because a view must hear of an insertion before the row
    // exists, and a merge inserts none.
    if (const auto same = m_draft.lineOf(dish.id, optionIds)) {
        m_draft.add(dish, std::move(optionIds));
        Q_EMIT dataChanged(index(int(*same)), index(int(*same)), {QuantityRole});
        return;
    }
    beginInsertRows({}, rowCount(), rowCount());
    m_draft.add(dish, std::move(optionIds));
    endInsertRows();
}

void DraftList::setQuantity(int row, int quantity)
{
    if (row < 0 || row >= rowCount())
        return;
    // The draft clamps the number, so a quantity of 0 doesn't remove the row; that takes remove.
    m_draft.setQuantity(std::size_t(row), quantity);
    Q_EMIT dataChanged(index(row), index(row), {QuantityRole});
}

void DraftList::remove(int row)
{
    // Checked before beginRemoveRows, since announcing the removal of a row that doesn't exist
    // would break the model's contract with its views.
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    m_draft.remove(std::size_t(row));
    endRemoveRows();
}

} // namespace ostrel
