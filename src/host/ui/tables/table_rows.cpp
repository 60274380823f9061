// The tables page's grid tiles and attention rows as a list model.
#include "host/ui/tables/table_rows.h"

namespace ostrel {

TableRow tileRow(const TableOverview& overview, const MoneyFormat& money)
{
    const TableStatus status = overview.status();
    // A tile runs a timer only in these three statuses. In the others since stays empty, even when
    // tableSince would find a moment.
    const bool waits = status == TableStatus::needsHelp || status == TableStatus::foodReady
                       || status == TableStatus::wantsBill;
    return {.id = overview.table.id,
            .label = overview.label(),
            .tone = toneOf(&overview),
            .text = tileCaption(overview, money),
            .since = waits ? tableSince(overview) : std::nullopt,
            .total = tileTotal(overview, money)};
}

// Leaves total empty, since a bill still to be paid is already part of the title.
TableRow attentionRow(const TableOverview& overview, const MoneyFormat& money)
{
    return {.id = overview.table.id,
            .label = overview.label(),
            .tone = toneOf(&overview),
            .text = attentionTitle(overview, money),
            .since = tableSince(overview)};
}

QVariant TableRowList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // ids() gives the row order and m_byId the content, so both must describe the same list. A key
    // missing from the map would read as a default TableRow.
    const TableRow& row = m_byId[ids()[index.row()]];
    switch (role) {
    case IdRole:
        return QVariant::fromValue(qint64(row.id));
    case LabelRole:
        return row.label;
    case ToneRole:
        return int(row.tone);
    case TextRole:
        return row.text;
    case SinceRole:
        // An invalid date stands for no timer, and TimedRole lets the view tell the two apart.
        return row.since.value_or(QDateTime());
    case TimedRole:
        return row.since.has_value();
    case TotalRole:
        return row.total;
    default:
        return {};
    }
}

QHash<int, QByteArray> TableRowList::roleNames() const
{
    return {{IdRole, "tableId"}, {LabelRole, "label"}, {ToneRole, "tone"},    {TextRole, "caption"},
            {SinceRole, "since"}, {TimedRole, "timed"}, {TotalRole, "total"}};
}

// Turns a whole new list into row changes. Going from tables 1, 2, 3 to 3, 1, 4 with a new caption
// on 1, syncIds gets the order 3, 1, 4 and only 1 is reported as changed. Ids must be unique, as
// the map keeps one row for each.
void TableRowList::show(std::vector<TableRow> rows)
{
    if (rows == m_rows)
        return;
    QStringList order;
    QHash<QString, TableRow> byId;
    QStringList changed;
    order.reserve(qsizetype(rows.size()));
    byId.reserve(qsizetype(rows.size()));
    for (const TableRow& row : rows) {
        const QString id = QString::number(row.id);
        order << id;
        // Compared with the old map, so this must run before m_byId is replaced. A new id is not
        // marked, because its row arrives through syncIds.
        const auto before = m_byId.constFind(id);
        if (before != m_byId.cend() && *before != row)
            changed << id;
        byId.insert(id, row);
    }
    // The content is replaced before the order, so a view that calls data() while rows are being
    // added finds their text.
    m_rows = std::move(rows);
    m_byId = std::move(byId);
    syncIds(order);
    // Comes after syncIds, when the ids already stand at their new positions.
    for (const QString& id : std::as_const(changed))
        rowChanged(id, {});
}

} // namespace ostrel
