// One column of the Orders page's columns of cards.
#include "host/ui/orders/order_column_list.h"

#include "host/ui/orders/order_list.h"

namespace ostrel {

OrderColumnList::OrderColumnList(QObject* parent) : IdRows(parent) {}

void OrderColumnList::setSource(OrderList* source)
{
    if (source == m_source)
        return;
    // Drops every connection from the old list to this object, the lambda below included since it
    // is tied to this as well; otherwise changes in the old list would keep reaching this column.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        // These two signals have the same parameter types, so one loop can hold both pointers;
        // rowsMoved and modelReset have other types and are connected on their own.
        for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(m_source, signal, this, &OrderColumnList::follow);
        connect(m_source, &QAbstractItemModel::rowsMoved, this, &OrderColumnList::follow);
        connect(m_source, &QAbstractItemModel::modelReset, this, &OrderColumnList::follow);
        connect(m_source, &OrderList::columnsChanged, this, &OrderColumnList::follow);
        connect(m_source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                    if (!roles.contains(OrderList::statusRole))
                        return;
                    // A status change leaves the ids as they are, so the rows are told by id, not
                    // by the source's row number, which differs from the row in this column.
                    for (int row = first.row(); row <= last.row(); ++row)
                        rowChanged(m_source->ids()[row], {OrderList::statusRole});
                });
    }
    follow();
    Q_EMIT sourceChanged();
}

void OrderColumnList::setColumn(int column)
{
    if (column == m_column)
        return;
    m_column = column;
    follow();
    Q_EMIT columnChanged();
}

void OrderColumnList::follow()
{
    // Stays empty without a source, so setting a null source clears the column.
    QStringList mine;
    if (m_source) {
        for (const QString& id : m_source->ids()) {
            if (m_source->columnOf(id) == m_column)
                mine << id;
        }
    }
    syncIds(mine);
}

QVariant OrderColumnList::data(const QModelIndex& index, int role) const
{
    if (!m_source || !index.isValid() || index.row() >= count())
        return {};
    // Row 0 here may be row 4 of the source, so the id links the two. The source may already have
    // dropped an id this column still holds, which gives an empty value.
    const int row = m_source->rowOf(ids()[index.row()]);
    return row < 0 ? QVariant() : m_source->data(m_source->index(row), role);
}

QHash<int, QByteArray> OrderColumnList::roleNames() const
{
    return OrderList::roles();
}

} // namespace ostrel
