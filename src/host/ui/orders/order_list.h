#pragma once

#include "core/models/orders.h"
#include "host/ui/kit/id_rows.h"
#include "host/ui/root/live_store.h"

#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace ostrel {

class HostProviders;
class OpenOrderBook;

// The open orders one part of the Orders page lists, keyed by order id, following the live list
// row by row, so cards keep their state while orders change. Cards dealt over columns keep their
// column while others come and go.
class OrderList : public IdRows {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(int toDoCount READ toDoCount NOTIFY toDoCountChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY storeChanged)
    Q_PROPERTY(QString error READ error NOTIFY storeChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)

public:
    // What the list holds: the orders to do oldest first, every open order as the host gives
    // them, or one lane of the board.
    enum class View { toDo, all, newLane, kitchenLane, readyLane };
    Q_ENUM(View)
    enum Role { orderIdRole = Qt::UserRole + 1, statusRole, columnRole };

    explicit OrderList(QObject* parent = nullptr);
    OrderList(HostProviders& host, QObject* parent);

    [[nodiscard]] View view() const { return m_view; }
    void setView(View view);
    [[nodiscard]] int toDoCount() const;
    [[nodiscard]] bool loading() const;
    [[nodiscard]] QString error() const;
    [[nodiscard]] int columns() const { return m_columns; }
    void setColumns(int columns);
    // The column a row's card stands in: the one with the fewest cards when the order came.
    [[nodiscard]] int columnOf(const QString& id) const { return m_column.value(id); }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override { return roles(); }
    [[nodiscard]] static QHash<int, QByteArray> roles();

Q_SIGNALS:
    void viewChanged();
    void toDoCountChanged();
    void storeChanged();
    void columnsChanged();

private:
    void reload();
    void follow(const QStringList& ids);
    void dealColumns(const QStringList& ids);

    OpenOrderBook& m_book;
    StoreUse m_orders;
    View m_view = View::toDo;
    int m_columns = 1;
    QHash<QString, int> m_column;
    std::vector<int> m_columnCounts = {0};
};

// The ids of the orders a view lists, in its order.
[[nodiscard]] QStringList orderIds(const std::vector<Order>& orders, OrderList::View view);

} // namespace ostrel
