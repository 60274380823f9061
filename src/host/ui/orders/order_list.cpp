// The open orders of one view of the Orders page as a list model keyed by order id.
#include "host/ui/orders/order_list.h"

#include "host/ui/orders/order_rules.h"
#include "host/ui/root/host_providers.h"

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
        for (const Order& order : orders)
            ids << order.id;
        return ids;
    }
    const std::optional<OrderLane> lane = laneOfView(view);
    for (const Order& order : toDoOrders(orders)) {
        if (!lane || laneOf(order.status()) == lane)
            ids << order.id;
    }
    return ids;
}

OrderList::OrderList(QObject* parent) : OrderList(HostProviders::instance(), parent) {}

OrderList::OrderList(HostProviders& host, QObject* parent) : QAbstractListModel(parent), m_host(host)
{
    connect(&m_host.openOrders(), &LiveStore::changed, this, [this] {
        reload();
        Q_EMIT storeChanged();
    });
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

bool OrderList::loading() const
{
    return m_host.openOrders().loading();
}

QString OrderList::error() const
{
    return m_host.openOrders().error();
}

void OrderList::reload()
{
    const auto& current = m_host.openOrders().current();
    const std::vector<Order> orders = current ? *current : std::vector<Order>{};
    const int before = count();
    const int toDoBefore = m_toDoCount;
    m_toDoCount = int(std::count_if(orders.begin(), orders.end(), isToDo));
    sync(orderIds(orders, m_view));
    if (before != count() || toDoBefore != m_toDoCount)
        Q_EMIT countChanged();
}

void OrderList::sync(const QStringList& ids)
{
    for (int row = int(m_ids.size()) - 1; row >= 0; --row) {
        if (!ids.contains(m_ids[row])) {
            beginRemoveRows({}, row, row);
            m_ids.removeAt(row);
            endRemoveRows();
        }
    }
    for (int row = 0; row < ids.size(); ++row) {
        if (row < m_ids.size() && m_ids[row] == ids[row])
            continue;
        const int from = int(m_ids.indexOf(ids[row], row));
        if (from >= 0) {
            beginMoveRows({}, from, from, {}, row);
            m_ids.move(from, row);
            endMoveRows();
        } else {
            beginInsertRows({}, row, row);
            m_ids.insert(row, ids[row]);
            endInsertRows();
        }
    }
}

int OrderList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant OrderList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || role != orderIdRole)
        return {};
    return m_ids[index.row()];
}

QHash<int, QByteArray> OrderList::roleNames() const
{
    return {{orderIdRole, "orderId"}};
}

} // namespace ostrel
