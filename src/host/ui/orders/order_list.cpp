// The open orders of one view of the Orders page as a list model keyed by order id.
#include "host/ui/orders/order_list.h"

#include "host/ui/orders/order_rules.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/root/open_order_book.h"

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

bool listsOrder(OrderList::View view, const Order& order)
{
    const std::optional<OrderLane> lane = laneOfView(view);
    return view == OrderList::View::all || (isToDo(order) && (!lane || laneOf(order.status()) == lane));
}

QStringList orderIds(const std::vector<Order>& orders, OrderList::View view)
{
    std::vector<const Order*> shown;
    for (const Order& order : orders) {
        if (listsOrder(view, order))
            shown.push_back(&order);
    }
    // The host lists the newest first; reversed, orders of the same moment stay oldest first.
    std::ranges::reverse(shown);
    std::ranges::stable_sort(shown, {}, [](const Order* order) { return order->createdAt; });
    QStringList ids;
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
        if (changesRows(changes))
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

bool OrderList::changesRows(const OpenOrderBook::Changes& changes) const
{
    // Nothing came, changed or went: the host listed the same orders in another order.
    if (changes.added.isEmpty() && changes.changed.isEmpty() && changes.removed.isEmpty())
        return true;
    // An order keeps the time it came at, so one that stays in the list keeps its row.
    const auto entersOrLeaves = [this](const QString& id) {
        const Order* order = m_book.find(id);
        return (rowOf(id) >= 0) != (order && listsOrder(m_view, *order));
    };
    return std::ranges::any_of(changes.added, entersOrLeaves) || std::ranges::any_of(changes.changed, entersOrLeaves)
           || std::ranges::any_of(changes.removed, entersOrLeaves);
}

void OrderList::reload()
{
    syncIds(orderIds(m_book.orders(), m_view));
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
    default:
        return {};
    }
}

QHash<int, QByteArray> OrderList::roles()
{
    return {{orderIdRole, "orderId"}, {statusRole, "status"}};
}

} // namespace ostrel
