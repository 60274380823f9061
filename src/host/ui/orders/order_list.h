#pragma once

#include "core/models/orders.h"
#include "host/ui/kit/id_rows.h"
#include "host/ui/root/live_store.h"
#include "host/ui/root/open_order_book.h"

#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace ostrel {

class HostProviders;

// The open orders one part of the Orders page lists, keyed by order id, following the live list
// row by row, so cards keep their state while orders change.
class OrderList : public IdRows {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(int toDoCount READ toDoCount NOTIFY toDoCountChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY storeChanged)
    Q_PROPERTY(QString error READ error NOTIFY storeChanged)

public:
    // What the list holds, oldest first: the orders to do, every open order, or one lane of the
    // board. Every list is oldest first so that a new order comes at the end and moves no card.
    enum class View { toDo, all, newLane, kitchenLane, readyLane };
    Q_ENUM(View)
    enum Role { orderIdRole = Qt::UserRole + 1, statusRole };

    explicit OrderList(QObject* parent = nullptr);
    OrderList(HostProviders& host, QObject* parent);

    [[nodiscard]] View view() const { return m_view; }
    void setView(View view);
    [[nodiscard]] int toDoCount() const;
    [[nodiscard]] bool loading() const;
    [[nodiscard]] QString error() const;

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override { return roles(); }
    [[nodiscard]] static QHash<int, QByteArray> roles();

Q_SIGNALS:
    void viewChanged();
    void toDoCountChanged();
    void storeChanged();

private:
    // Whether these changes add, remove or reorder rows of this list, rather than change rows.
    [[nodiscard]] bool changesRows(const OpenOrderBook::Changes& changes) const;
    void reload();

    OpenOrderBook& m_book;
    StoreUse m_orders;
    View m_view = View::toDo;
};

// Whether a view lists the order.
[[nodiscard]] bool listsOrder(OrderList::View view, const Order& order);
// The ids of the orders a view lists, in its order.
[[nodiscard]] QStringList orderIds(const std::vector<Order>& orders, OrderList::View view);

} // namespace ostrel
