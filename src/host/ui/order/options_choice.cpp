// The options dialog: its rows over the choice rules, and pickOptions.
#include "host/ui/order/options_choice.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/order/id_lists.h"

#include <QQmlEngine>

namespace ostrel {

// Shows a dish's option groups as one flat list and returns the guest's choice from a dialog. Each
// row holds only a group index and an option index; names and prices come from the groups, and
// whether an option is chosen comes from the selection. A tap goes to the selection, after which
// the rows of that group and the overall choice are signalled as changed. The rows are built once
// in the constructor and stay fixed for the life of the model.
QString optionGroupHeader(const ModifierGroup& group, const QString& language)
{
    const QString name = group.name.of(language);
    return group.minSelect >= 1 ? hs(QStringLiteral("{name} (required)"), {{"name", name}}) : name;
}

QString optionPriceText(std::int64_t priceDelta, const MoneyFormat& money)
{
    if (priceDelta == 0)
        return {};
    // A cheaper option shows its own minus rather than "+-".
    return priceDelta > 0 ? QStringLiteral("+") + money(priceDelta) : money(priceDelta);
}

// The selection is built from m_groups, not from the moved-from parameter, so m_groups must stay
// declared before m_selection.
OptionsChoice::OptionsChoice(std::vector<ModifierGroup> groups, const QString& language, const MoneyFormat& money,
                             QObject* parent)
    : QAbstractListModel(parent), m_groups(std::move(groups)), m_language(language), m_money(money), m_selection(m_groups)
{
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        // Groups of two and three options give the rows (0,0), (0,1), (1,0), (1,1), (1,2). The
        // rows of a group are therefore adjacent, which toggle relies on, and a group without
        // options gets no row.
        for (std::size_t o = 0; o < m_groups[g].options.size(); ++o)
            m_rows.push_back({g, o});
    }
}

int OptionsChoice::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Asks the selection each time instead of keeping a flag per row, so the rows can't drift from the
// choice rules.
bool OptionsChoice::isChosen(const Row& row) const
{
    const std::int64_t id = m_groups[row.group].options[row.option].id;
    const auto ids = m_selection.optionIds();
    return std::ranges::find(ids, id) != ids.end();
}

QVariant OptionsChoice::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    const ModifierGroup& group = m_groups[row.group];
    const ModifierOption& option = group.options[row.option];
    switch (role) {
    case GroupRole:
        // The group's position rather than its id, as text; headerOf takes the same position as a
        // number.
        return QString::number(row.group);
    case SingleRole:
        return group.maxSelect == 1;
    case NameRole:
        return option.name.of(m_language);
    case PriceRole:
        return optionPriceText(option.priceDelta, m_money);
    case ChosenRole:
        return isChosen(row);
    default:
        return {};
    }
}

QHash<int, QByteArray> OptionsChoice::roleNames() const
{
    return {{GroupRole, "group"}, {SingleRole, "single"},
            {NameRole, "name"},   {PriceRole, "price"},   {ChosenRole, "chosen"}};
}

QString OptionsChoice::headerOf(int group) const
{
    // The negative test comes first, because a negative int cast to std::size_t would turn into a
    // huge index.
    if (group < 0 || std::size_t(group) >= m_groups.size())
        return {};
    return optionGroupHeader(m_groups[std::size_t(group)], m_language);
}

void OptionsChoice::toggle(int row)
{
    if (row < 0 || std::size_t(row) >= m_rows.size())
        return;
    const Row& tapped = m_rows[std::size_t(row)];
    const ModifierGroup& group = m_groups[tapped.group];
    m_selection.toggle(group, group.options[tapped.option]);
    // A tap changes only its own group's rows.
    int first = -1;
    int last = -1;
    // Finds the span of the tapped group: with groups of two and three options, a tap on row 3
    // gives first 2 and last 4. The tapped row itself matches, so neither stays at -1. The whole
    // span is signalled so that siblings changed by the same tap are redrawn too.
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].group == tapped.group) {
            first = first < 0 ? int(r) : first;
            last = int(r);
        }
    }
    Q_EMIT dataChanged(index(first), index(last), {ChosenRole});
    // Both `valid` and `chosenIds` notify through this signal, so it must follow the change to the
    // selection.
    Q_EMIT choiceChanged();
}

QVariantList OptionsChoice::chosenIdList() const
{
    return toVariantList(chosenIds());
}

QCoro::Task<std::optional<std::vector<std::int64_t>>> pickOptions(QPointer<QQuickItem> context, MenuItem dish,
                                                                  std::vector<ModifierGroup> groups, QString language,
                                                                  MoneyFormat money)
{
    // Deleted after the dialog, whose bindings read it until then.
    auto* choice = new OptionsChoice(std::move(groups), language, money);
    // The object has no parent, so without explicit C++ ownership the QML engine could
    // garbage-collect it once QML has hold of it.
    QQmlEngine::setObjectOwnership(choice, QQmlEngine::CppOwnership);
    auto asking = openDialog(context, QStringLiteral("Ostrel.Order.OptionsDialog"),
                             {{QStringLiteral("title"), dish.name.of(language)},
                              {QStringLiteral("choice"), QVariant::fromValue(choice)}});
    const auto answer = co_await asking;
    choice->deleteLater();
    // An empty list is still an answer and means that no options were chosen; nullopt is kept for
    // a dialog that gave none.
    if (!answer)
        co_return std::nullopt;
    co_return toIds(answer->toList());
}

} // namespace ostrel
