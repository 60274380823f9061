#pragma once

#include "core/models/orders.h"
#include "host/ui/root/live_store.h"

#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

namespace ostrel {

class HostProviders;

// Told when one order it watches changed or went.
class OrderWatcher {
public:
    virtual void orderUpdated() = 0;

protected:
    ~OrderWatcher() = default;
};

// The open orders by id as a live list has them, brought up to date at most once a frame. It
// says which orders came, changed and went, tells each watcher of its own order only, and keeps
// the counts that headings show. Told which orders a change touched, it copies and compares
// only those. The list is loaded only while a `StoreUse` of it lives: whoever shows what the
// book holds takes one (`OpenOrderBook::use`). The host's book holds every open order; a
// table's book only the orders of that table's visit.
class OpenOrderBook : public QObject {
    Q_OBJECT

public:
    struct Changes {
        QSet<QString> added;
        QSet<QString> changed;
        QSet<QString> removed;
    };

    static constexpr int kFrameMs = 16;

    // The orders that `store` holds now; none while it has no value.
    using Read = std::function<const std::vector<Order>*()>;
    // While `store` says it changed, what the change did to its orders; none when they were set anew.
    using Told = std::function<const OpenOrdersChange*()>;

    OpenOrderBook(LiveStore& store, Read read, Told told, QObject* parent);
    OpenOrderBook(OpenOrdersStore& store, QObject* parent);
    // The one book of every open order of this host, made at the first call.
    [[nodiscard]] static OpenOrderBook& of(HostProviders& host);
    // The book of one table's orders, made at the first call.
    [[nodiscard]] static OpenOrderBook& ofTable(HostProviders& host, std::int64_t tableId);

    // In the list's order: the host lists every open order newest first, a table oldest first.
    [[nodiscard]] const std::vector<Order>& orders() const { return m_orders; }
    [[nodiscard]] const Order* find(const QString& id) const;
    // Open orders whose status is this one.
    [[nodiscard]] int statusCount(LineStatus status) const { return m_statusCounts[std::size_t(status)]; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }

    // Keeps the open orders loading while it lives.
    [[nodiscard]] StoreUse use() { return StoreUse(&m_store); }

    void watch(const QString& id, OrderWatcher* watcher);
    void unwatch(const QString& id, OrderWatcher* watcher);

Q_SIGNALS:
    // Orders came, changed, went or took other places in the list.
    void updated(const OpenOrderBook::Changes& changes);
    void countsChanged();
    void stateChanged();

private:
    void update();
    // Against every order the store holds; whether anything came, changed, went or moved.
    bool updateWhole(Changes& changes);
    // By the changes told since the last frame.
    bool updateTouched(Changes& changes);
    void placeRows();
    // The same orders in the same places as held.
    [[nodiscard]] bool inPlace(const std::vector<Order>& next) const;
    void updateInPlace(const std::vector<Order>& next, Changes& changes);
    // Whether anything came, changed, went or moved.
    bool updateAll(const std::vector<Order>& next, Changes& changes);
    void count(const Order& order, int sign);

    LiveStore& m_store;
    Read m_read;
    Told m_told;
    QTimer m_frame;
    // What the store told since the last frame; when it was not told, every order is compared.
    std::vector<OpenOrdersChange> m_pending;
    bool m_whole = true;
    std::vector<Order> m_orders;
    QHash<QString, qsizetype> m_rows;
    QMultiHash<QString, OrderWatcher*> m_watchers;
    std::array<int, 7> m_statusCounts{};
    bool m_loading = true;
    QString m_error;
};

} // namespace ostrel
