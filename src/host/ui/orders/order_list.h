#pragma once

#include "core/models/orders.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// The open orders one part of the Orders page lists, keyed by order id, following the live list:
// rows are moved, inserted and removed, so cards keep their state while orders change.
class OrderList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int toDoCount READ toDoCount NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY storeChanged)
    Q_PROPERTY(QString error READ error NOTIFY storeChanged)

public:
    // What the list holds: the orders to do oldest first, every open order as the host gives
    // them, or one lane of the board.
    enum class View { toDo, all, newLane, kitchenLane, readyLane };
    Q_ENUM(View)
    enum Role { orderIdRole = Qt::UserRole + 1 };

    explicit OrderList(QObject* parent = nullptr);
    OrderList(HostProviders& host, QObject* parent);

    [[nodiscard]] View view() const { return m_view; }
    void setView(View view);
    [[nodiscard]] int count() const { return int(m_ids.size()); }
    [[nodiscard]] int toDoCount() const { return m_toDoCount; }
    [[nodiscard]] bool loading() const;
    [[nodiscard]] QString error() const;
    [[nodiscard]] const QStringList& ids() const { return m_ids; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void viewChanged();
    void countChanged();
    void storeChanged();

private:
    void reload();
    // Brings the rows to `ids` with moves, inserts and removes.
    void sync(const QStringList& ids);

    HostProviders& m_host;
    View m_view = View::toDo;
    QStringList m_ids;
    int m_toDoCount = 0;
};

// The ids of the orders a view lists, in its order.
[[nodiscard]] QStringList orderIds(const std::vector<Order>& orders, OrderList::View view);

} // namespace ostrel
