// The tables page's grid tiles and attention rows as a list model.
#include "host/ui/tables/table_rows.h"

#include <algorithm>

namespace ostrel {

TableRow tileRow(const TableOverview& overview, const MoneyFormat& money)
{
    const TableStatus status = overview.status();
    const bool waits = status == TableStatus::needsHelp || status == TableStatus::foodReady
                       || status == TableStatus::wantsBill;
    return {.id = overview.table.id,
            .label = overview.label(),
            .tone = toneOf(&overview),
            .text = tileCaption(overview, money),
            .since = waits ? tableSince(overview) : std::nullopt,
            .total = tileTotal(overview, money)};
}

TableRow attentionRow(const TableOverview& overview, const MoneyFormat& money)
{
    return {.id = overview.table.id,
            .label = overview.label(),
            .tone = toneOf(&overview),
            .text = attentionTitle(overview, money),
            .since = tableSince(overview)};
}

int TableRowList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TableRowList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const TableRow& row = m_rows[std::size_t(index.row())];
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

void TableRowList::show(std::vector<TableRow> rows)
{
    if (rows == m_rows)
        return;
    // Tables mostly change what they say, not which tables there are: keep the delegates then.
    const bool sameTables = std::ranges::equal(rows, m_rows, [](const TableRow& a, const TableRow& b) { return a.id == b.id; });
    if (sameTables) {
        m_rows = std::move(rows);
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    const int before = rowCount();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (before != rowCount())
        Q_EMIT countChanged();
}

} // namespace ostrel
