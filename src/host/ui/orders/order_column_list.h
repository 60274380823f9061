#pragma once

#include "host/ui/kit/id_rows.h"
#include "host/ui/orders/order_list.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The rows of an order list dealt to one column, in the list's order, following it row by row.
class OrderColumnList : public IdRows {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrderList* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int column READ column WRITE setColumn NOTIFY columnChanged)

public:
    explicit OrderColumnList(QObject* parent = nullptr);

    [[nodiscard]] OrderList* source() const { return m_source; }
    void setSource(OrderList* source);
    [[nodiscard]] int column() const { return m_column; }
    void setColumn(int column);

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void columnChanged();

private:
    void follow();

    QPointer<OrderList> m_source;
    int m_column = 0;
};

} // namespace ostrel
