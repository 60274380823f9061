// The open orders by id, following the live list once a frame and telling only what changed.
#include "host/ui/root/open_order_book.h"

#include "host/ui/root/host_providers.h"

#include <algorithm>
#include <tuple>

namespace ostrel {

namespace {

// Member by member; a field added to these records belongs here too.
bool sameModifier(const SelectedModifier& a, const SelectedModifier& b)
{
    return std::tie(a.groupId, a.optionId, a.name, a.priceDelta) == std::tie(b.groupId, b.optionId, b.name, b.priceDelta);
}

bool sameLine(const OrderLine& a, const OrderLine& b)
{
    return std::tie(a.id, a.orderId, a.itemId, a.name, a.unitPrice, a.qty, a.note, a.status, a.freeReason, a.readyAt,
                    a.servedAt)
               == std::tie(b.id, b.orderId, b.itemId, b.name, b.unitPrice, b.qty, b.note, b.status, b.freeReason,
                           b.readyAt, b.servedAt)
           && std::ranges::equal(a.modifiers, b.modifiers, sameModifier);
}

bool sameOrder(const Order& a, const Order& b)
{
    return std::tie(a.id, a.visitId, a.tableId, a.tableLabel, a.createdAt, a.note, a.source, a.rejectReason,
                    a.deliverToTableId, a.deliverToLabel, a.guestNo, a.guestName)
               == std::tie(b.id, b.visitId, b.tableId, b.tableLabel, b.createdAt, b.note, b.source, b.rejectReason,
                           b.deliverToTableId, b.deliverToLabel, b.guestNo, b.guestName)
           && std::ranges::equal(a.lines, b.lines, sameLine);
}

} // namespace

OpenOrderBook::OpenOrderBook(StreamStore<std::vector<Order>>& store, QObject* parent) : QObject(parent), m_store(store)
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &OpenOrderBook::update);
    connect(&m_store, &LiveStore::changed, this, [this] {
        if (!m_frame.isActive())
            m_frame.start();
    });
    update();
}

OpenOrderBook& OpenOrderBook::of(HostProviders& host)
{
    auto* book = host.findChild<OpenOrderBook*>(QString(), Qt::FindDirectChildrenOnly);
    return book ? *book : *new OpenOrderBook(host.openOrders(), &host);
}

const Order* OpenOrderBook::find(const QString& id) const
{
    const auto found = m_rows.constFind(id);
    return found == m_rows.cend() ? nullptr : &m_orders[std::size_t(*found)];
}

void OpenOrderBook::watch(const QString& id, OrderWatcher* watcher)
{
    m_watchers.insert(id, watcher);
}

void OpenOrderBook::unwatch(const QString& id, OrderWatcher* watcher)
{
    m_watchers.remove(id, watcher);
}

void OpenOrderBook::count(const Order& order, int sign)
{
    m_statusCounts[std::size_t(order.status())] += sign;
}

void OpenOrderBook::update()
{
    static const std::vector<Order> none;
    const auto& current = m_store.current();
    const std::vector<Order>& next = current ? *current : none;
    const auto counts = m_statusCounts;

    Changes changes;
    bool moved = next.size() != m_orders.size();
    QHash<QString, qsizetype> rows;
    rows.reserve(qsizetype(next.size()));
    for (std::size_t row = 0; row < next.size(); ++row) {
        const Order& order = next[row];
        rows.insert(order.id, qsizetype(row));
        const Order* before = find(order.id);
        if (!before) {
            changes.added.insert(order.id);
            count(order, 1);
            continue;
        }
        moved = moved || m_rows.value(order.id) != qsizetype(row);
        if (!sameOrder(*before, order)) {
            changes.changed.insert(order.id);
            count(*before, -1);
            count(order, 1);
        }
    }
    for (const Order& order : m_orders) {
        if (!rows.contains(order.id)) {
            changes.removed.insert(order.id);
            count(order, -1);
        }
    }
    if (!changes.added.isEmpty() || !changes.changed.isEmpty() || !changes.removed.isEmpty() || moved) {
        m_orders = next;
        m_rows = std::move(rows);
        for (const auto* ids : {&changes.added, &changes.changed, &changes.removed}) {
            for (const QString& id : *ids) {
                for (OrderWatcher* watcher : m_watchers.values(id))
                    watcher->orderUpdated();
            }
        }
        Q_EMIT updated(changes);
    }
    if (counts != m_statusCounts)
        Q_EMIT countsChanged();
    if (m_loading != m_store.loading() || m_error != m_store.error()) {
        m_loading = m_store.loading();
        m_error = m_store.error();
        Q_EMIT stateChanged();
    }
}

} // namespace ostrel
