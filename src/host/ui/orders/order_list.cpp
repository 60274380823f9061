// The open orders of one view of the Orders page as a list model keyed by order id.
#include "host/ui/orders/order_list.h"

#include "host/ui/orders/order_rules.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/root/open_order_book.h"

#include <QSet>

#include <algorithm>

namespace ostrel {

namespace {

std::optional<OrderLane> laneOfView(OrderList::View view)
{
    switch (view) {
    case OrderList::View::newLane:
        return OrderLane::fresh;
    case OrderList::View::kitchenLane:
        return OrderLane::kitchen;
    case OrderList::View::readyLane:
        return OrderLane::ready;
    default:
        return std::nullopt;
    }
}

} // namespace

QStringList orderIds(const std::vector<Order>& orders, OrderList::View view)
{
    QStringList ids;
    if (view == OrderList::View::all) {
        ids.reserve(qsizetype(orders.size()));
        for (const Order& order : orders)
            ids << order.id;
        return ids;
    }
    const std::optional<OrderLane> lane = laneOfView(view);
    std::vector<const Order*> shown;
    for (const Order& order : orders) {
        if (isToDo(order) && (!lane || laneOf(order.status()) == lane))
            shown.push_back(&order);
    }
    // The host lists the newest first; reversed, orders of the same moment stay oldest first.
    std::ranges::reverse(shown);
    std::ranges::stable_sort(shown, {}, [](const Order* order) { return order->createdAt; });
    ids.reserve(qsizetype(shown.size()));
    for (const Order* order : shown)
        ids << order->id;
    return ids;
}

OrderList::OrderList(QObject* parent) : OrderList(HostProviders::instance(), parent) {}

OrderList::OrderList(HostProviders& host, QObject* parent) : IdRows(parent), m_book(OpenOrderBook::of(host)), m_orders(m_book.use())
{
    connect(&m_book, &OpenOrderBook::updated, this, [this](const OpenOrderBook::Changes& changes) {
        // An order that only now enters this list arrives whole; telling its new row changed too
        // would touch it twice.
        QStringList stayed;
        for (const QString& id : changes.changed) {
            if (rowOf(id) >= 0)
                stayed << id;
        }
        reload();
        for (const QString& id : std::as_const(stayed))
            rowChanged(id, {statusRole});
    });
    connect(&m_book, &OpenOrderBook::countsChanged, this, &OrderList::toDoCountChanged);
    connect(&m_book, &OpenOrderBook::stateChanged, this, &OrderList::storeChanged);
    reload();
}

void OrderList::setView(View view)
{
    if (view == m_view)
        return;
    m_view = view;
    reload();
    Q_EMIT viewChanged();
}

int OrderList::toDoCount() const
{
    int count = 0;
    for (const LineStatus status : {LineStatus::pending, LineStatus::accepted, LineStatus::preparing, LineStatus::ready})
        count += m_book.statusCount(status);
    return count;
}

bool OrderList::loading() const
{
    return m_book.loading();
}

QString OrderList::error() const
{
    return m_book.error();
}

void OrderList::setColumns(int columns)
{
    columns = std::max(columns, 1);
    if (columns == m_columns)
        return;
    m_columns = columns;
    m_column.clear();
    m_columnCounts.assign(std::size_t(columns), 0);
    dealColumns(ids());
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), {columnRole});
    Q_EMIT columnsChanged();
}

void OrderList::reload()
{
    follow(orderIds(m_book.orders(), m_view));
}

void OrderList::follow(const QStringList& target)
{
    QSet<QString> kept(target.begin(), target.end());
    for (auto it = m_column.begin(); it != m_column.end();) {
        if (kept.contains(it.key())) {
            ++it;
        } else {
            --m_columnCounts[std::size_t(it.value())];
            it = m_column.erase(it);
        }
    }
    dealColumns(target);
    syncIds(target);
}

void OrderList::dealColumns(const QStringList& ids)
{
    for (const QString& id : ids) {
        if (m_column.contains(id))
            continue;
        const auto fewest = std::ranges::min_element(m_columnCounts);
        ++*fewest;
        m_column.insert(id, int(fewest - m_columnCounts.begin()));
    }
}

QVariant OrderList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const QString& id = ids()[index.row()];
    switch (role) {
    case orderIdRole:
        return id;
    case statusRole: {
        const Order* order = m_book.find(id);
        return order ? lineStatusName(order->status()) : QString();
    }
    case columnRole:
        return columnOf(id);
    default:
        return {};
    }
}

QHash<int, QByteArray> OrderList::roles()
{
    return {{orderIdRole, "orderId"}, {statusRole, "status"}, {columnRole, "column"}};
}

} // namespace ostrel
