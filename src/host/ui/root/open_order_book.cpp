// The open orders by id, following the live list once a frame and telling only what changed.
#include "host/ui/root/open_order_book.h"

#include "host/ui/root/host_providers.h"

#include <algorithm>
#include <optional>

namespace ostrel {

// Holds a copy of a store's orders and works out what changed in it. The store's `changed` signal
// only notes the change and starts a frame timer; `update` then either compares the whole list or
// applies the noted changes, and tells watchers first and the signals' listeners after.
// `m_orders`, the places in `m_rows` and `m_statusCounts` describe the same list, so whatever
// alters one must bring the others along before anybody is told.
OpenOrderBook::OpenOrderBook(LiveStore& store, Read read, Told told, QObject* parent)
    : QObject(parent), m_store(store), m_read(std::move(read)), m_told(std::move(told))
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &OpenOrderBook::update);
    connect(&m_store, &LiveStore::changed, this, [this] {
        const OpenOrdersChange* change = m_told ? m_told() : nullptr;
        // A single change can be applied only on top of a list that is otherwise up to date, so
        // none is collected while a whole comparison is due.
        if (change && !change->whole && !m_whole) {
            m_pending.push_back(*change);
        } else {
            // The whole list read at the end of the frame already contains the collected changes;
            // applying them as well would count them twice.
            m_whole = true;
            m_pending.clear();
        }
        // A running timer is not restarted, so a steady run of changes cannot put the update off:
        // it comes one interval after the first of them.
        if (!m_frame.isActive())
            m_frame.start();
    });
    // `m_whole` starts true, so this reads what the store already holds without waiting for a
    // frame.
    update();
}

OpenOrderBook::OpenOrderBook(OpenOrdersStore& store, QObject* parent)
    : OpenOrderBook(
          store, [&store] { return store.current() ? &*store.current() : nullptr; }, [&store] { return store.telling(); }, parent)
{
}

OpenOrderBook& OpenOrderBook::of(HostProviders& host)
{
    // Only direct children count: a table's book is a child of that table's store and must not be
    // taken for the host's book.
    auto* book = host.findChild<OpenOrderBook*>(QString(), Qt::FindDirectChildrenOnly);
    return book ? *book : *new OpenOrderBook(host.openOrders(), &host);
}

OpenOrderBook& OpenOrderBook::ofTable(HostProviders& host, std::int64_t tableId)
{
    auto& store = host.tableOverview(tableId);
    auto* book = store.findChild<OpenOrderBook*>(QString(), Qt::FindDirectChildrenOnly);
    if (book)
        return *book;
    // Two things may be empty here: the store may have no value yet, and the value itself may hold
    // no overview.
    const Read read = [&store]() -> const std::vector<Order>* {
        const auto& current = store.current();
        return current && *current ? &(*current)->orders : nullptr;
    };
    // With an empty `Told` the book compares the whole list at each update.
    return *new OpenOrderBook(store, read, {}, &store);
}

const Order* OpenOrderBook::find(const QString& id) const
{
    // The pointer leads into `m_orders`, so it must not be kept past the next update.
    const auto found = m_rows.constFind(id);
    return found == m_rows.cend() ? nullptr : &m_orders[std::size_t(*found)];
}

void OpenOrderBook::watch(const QString& id, OrderWatcher* watcher)
{
    // Several watchers may share an id, and the id need not be in the list yet. The book keeps
    // bare pointers, so a watcher must call `unwatch` before it is destroyed.
    m_watchers.insert(id, watcher);
}

void OpenOrderBook::unwatch(const QString& id, OrderWatcher* watcher)
{
    m_watchers.remove(id, watcher);
}

void OpenOrderBook::count(const Order& order, int sign)
{
    // The status value is the index, so it must stay below the array's size of 7.
    m_statusCounts[std::size_t(order.status())] += sign;
}

bool OpenOrderBook::inPlace(const std::vector<Order>& next) const
{
    return next.size() == m_orders.size() && std::ranges::equal(next, m_orders, {}, &Order::id, &Order::id);
}

void OpenOrderBook::updateInPlace(const std::vector<Order>& next, Changes& changes)
{
    for (std::size_t row = 0; row < next.size(); ++row) {
        Order& held = m_orders[row];
        if (held == next[row])
            continue;
        changes.changed.insert(held.id);
        // The old status has to be counted out before the assignment overwrites it.
        count(held, -1);
        held = next[row];
        count(held, 1);
    }
}

bool OpenOrderBook::updateAll(const std::vector<Order>& next, Changes& changes)
{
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
        // When a new order N turns [A, B] into [N, A, B], A goes from place 0 to 1 and counts as
        // moved, though not as changed.
        moved = moved || m_rows.value(order.id) != qsizetype(row);
        if (*before != order) {
            changes.changed.insert(order.id);
            count(*before, -1);
            count(order, 1);
        }
    }
    // What the old list has and the new one lacks is gone; its last known status is counted out.
    for (const Order& order : m_orders) {
        if (!rows.contains(order.id)) {
            changes.removed.insert(order.id);
            count(order, -1);
        }
    }
    if (changes.added.isEmpty() && changes.changed.isEmpty() && changes.removed.isEmpty() && !moved)
        return false;
    // The orders that stayed as they were move over from the last list: only those that came
    // or changed are copied, so a new order does not copy every open one again.
    std::vector<Order> orders;
    orders.reserve(next.size());
    for (const Order& order : next) {
        const auto before = m_rows.constFind(order.id);
        // `m_rows` still gives the places in the old list here, which is why it is replaced only
        // after this loop. An order is moved out once, so ids must be unique in `next`.
        if (before != m_rows.cend() && !changes.changed.contains(order.id))
            orders.push_back(std::move(m_orders[std::size_t(*before)]));
        else
            orders.push_back(order);
    }
    m_orders = std::move(orders);
    m_rows = std::move(rows);
    return true;
}

bool OpenOrderBook::updateWhole(Changes& changes)
{
    static const std::vector<Order> none;
    // Without a value the comparison runs against an empty list, so the orders held so far are
    // reported as removed.
    const std::vector<Order>* current = m_read();
    const std::vector<Order>& next = current ? *current : none;
    // Most changes leave every order in its place: then only the orders that changed are
    // copied, and the places stay as they are.
    if (inPlace(next)) {
        updateInPlace(next, changes);
        return !changes.changed.isEmpty();
    }
    return updateAll(next, changes);
}

bool OpenOrderBook::updateTouched(Changes& changes)
{
    // The touched orders as the last frame held them, and their places then.
    struct Before {
        std::optional<Order> order;
        qsizetype row = -1;
    };
    // Taken before any change is applied, and once per id, so several changes to one order within
    // a frame give one result. An order that came and went in the same frame is not reported at
    // all.
    QHash<QString, Before> before;
    for (const OpenOrdersChange& change : m_pending) {
        for (const QString& id : change.touched) {
            if (before.contains(id))
                continue;
            const Order* held = find(id);
            before.insert(id, held ? Before{*held, m_rows.value(id)} : Before{});
        }
    }
    bool inPlace = true;
    // `applyTo` stands on the left of `&&` so that it still runs after an earlier change has made
    // `inPlace` false.
    for (const OpenOrdersChange& change : m_pending)
        inPlace = change.applyTo(m_orders) && inPlace;
    // The places must be right again before `find` looks up the orders below.
    if (!inPlace)
        placeRows();

    bool moved = false;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const Before& was = it.value();
        const Order* now = find(it.key());
        // Counting the old status out and the new one in leaves the counts as they were when the
        // status is the same.
        if (was.order)
            count(*was.order, -1);
        if (now)
            count(*now, 1);
        if (!was.order && now)
            changes.added.insert(it.key());
        else if (was.order && !now)
            changes.removed.insert(it.key());
        else if (now && *was.order != *now)
            changes.changed.insert(it.key());
        moved = moved || (now && was.order && m_rows.value(it.key()) != was.row);
    }
    return moved || !changes.added.isEmpty() || !changes.changed.isEmpty() || !changes.removed.isEmpty();
}

void OpenOrderBook::placeRows()
{
    m_rows.clear();
    m_rows.reserve(qsizetype(m_orders.size()));
    for (std::size_t row = 0; row < m_orders.size(); ++row)
        m_rows.insert(m_orders[row].id, qsizetype(row));
}

void OpenOrderBook::update()
{
    const auto counts = m_statusCounts;
    Changes changes;
    const bool any = m_whole ? updateWhole(changes) : updateTouched(changes);
    // Reset before anyone is told, so that a change arriving from a watcher or slot is kept for
    // the next frame.
    m_whole = !m_told;
    m_pending.clear();
    if (any) {
        for (const auto* ids : {&changes.added, &changes.changed, &changes.removed}) {
            for (const QString& id : *ids) {
                // `values` returns a list of its own, so a watcher may unwatch itself during the
                // call.
                for (OrderWatcher* watcher : m_watchers.values(id))
                    watcher->orderUpdated();
            }
        }
        Q_EMIT updated(changes);
    }
    if (counts != m_statusCounts)
        Q_EMIT countsChanged();
    // Checked apart from the orders, since a failure can arrive while the list stays the same.
    if (m_loading != m_store.loading() || m_error != m_store.error()) {
        m_loading = m_store.loading();
        m_error = m_store.error();
        Q_EMIT stateChanged();
    }
}

} // namespace ostrel
