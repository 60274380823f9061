#pragma once

#include "core/models/orders.h"
#include "host/ui/kit/keyed_rows.h"
#include "host/ui/root/open_order_book.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

namespace ostrel {

class HostProviders;
class ListSteps;
class OpenOrderBook;

// One open order as its card shows it, read from the open orders by id, with what staff do on it:
// the order's steps, rejecting it, reprinting it and the changes of one line. It keeps nothing
// of the order: every change goes through the floor service and comes back through the list,
// which tells this card only of its own order.
class OrderCardModel : public QObject, public OrderWatcher {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY changed)
    Q_PROPERTY(bool exists READ exists NOTIFY changed)
    Q_PROPERTY(QString tableText READ tableText NOTIFY changed)
    Q_PROPERTY(QString status READ statusName NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(bool hasWait READ hasWait NOTIFY changed)
    Q_PROPERTY(QDateTime waitSince READ waitSince NOTIFY changed)
    Q_PROPERTY(int soonSeconds READ soonSeconds NOTIFY changed)
    Q_PROPERTY(int lateSeconds READ lateSeconds NOTIFY changed)
    Q_PROPERTY(QString ago READ ago NOTIFY agoChanged)
    Q_PROPERTY(QString guestText READ guestText NOTIFY changed)
    Q_PROPERTY(bool fromStaff READ fromStaff NOTIFY changed)
    Q_PROPERTY(QString giftNotice READ giftNotice NOTIFY changed)
    Q_PROPERTY(QString giftFrom READ giftFrom NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString rejectReason READ rejectReason NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(ostrel::KeyedRows* lineList READ lineList CONSTANT)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(bool canPrint READ canPrint NOTIFY changed)
    Q_PROPERTY(bool stepping READ stepping NOTIFY steppingChanged)

public:
    explicit OrderCardModel(QObject* parent = nullptr);
    OrderCardModel(HostProviders& host, ListSteps& steps, QObject* parent);
    ~OrderCardModel() override;

    [[nodiscard]] QString orderId() const { return m_orderId; }
    void setOrderId(const QString& id);
    // The order as the live list has it now; none once it has gone.
    [[nodiscard]] const Order* order() const;

    [[nodiscard]] bool exists() const { return order() != nullptr; }
    [[nodiscard]] QString tableText() const;
    [[nodiscard]] QString statusName() const;
    [[nodiscard]] QString statusLabel() const;
    [[nodiscard]] bool hasWait() const;
    [[nodiscard]] QDateTime waitSince() const;
    [[nodiscard]] int soonSeconds() const;
    [[nodiscard]] int lateSeconds() const;
    // How long ago the order came in, for orders without a wait clock; current to the host's clock.
    [[nodiscard]] QString ago() const;
    [[nodiscard]] QString guestText() const;
    [[nodiscard]] bool fromStaff() const;
    [[nodiscard]] QString giftNotice() const;
    [[nodiscard]] QString giftFrom() const;
    [[nodiscard]] QString note() const;
    [[nodiscard]] QString rejectReason() const;
    [[nodiscard]] QString totalText() const;
    // Each line: id, qty, name, options, note, freeReason, price, struck, menu ({text, value}
    // entries, an empty value for the divider).
    [[nodiscard]] QVariantList lines() const;
    // The same lines as rows that change one at a time.
    [[nodiscard]] KeyedRows* lineList() const { return m_lineList; }
    // Each step: text, target (a status name), outlined.
    [[nodiscard]] QVariantList steps() const;
    [[nodiscard]] bool canPrint() const;
    [[nodiscard]] bool stepping() const { return m_stepping; }

    // Moves the order on from the status shown; one step at a time across the staff screens.
    QCoro::Task<> moveOn(LineStatus target, std::optional<QString> reason = std::nullopt);
    // The line changes, as the signed-in member; failures are passed on.
    QCoro::Task<> setLineStatus(std::int64_t lineId, LineStatus status);
    QCoro::Task<> setLineQty(std::int64_t lineId, std::int64_t qty);
    // Owners and managers only; no reason charges the line again.
    QCoro::Task<> setLineFree(std::int64_t lineId, std::optional<QString> reason);

    // The step button with this target status; "rejected" asks for the reason first.
    Q_INVOKABLE void step(QQuickItem* context, const QString& target);
    Q_INVOKABLE void print();
    // Runs one entry of a line's menu.
    Q_INVOKABLE void lineAction(QQuickItem* context, qint64 lineId, const QString& value);

    void orderUpdated() override;

Q_SIGNALS:
    void changed();
    void agoChanged();
    void steppingChanged();

private:
    QCoro::Task<> reject(QPointer<QQuickItem> context);
    QCoro::Task<> runLineAction(QPointer<QQuickItem> context, std::int64_t lineId, QString value);
    [[nodiscard]] std::optional<OrderLine> line(std::int64_t lineId) const;
    [[nodiscard]] QString language() const;
    [[nodiscard]] bool canManage() const;
    void setStepping(bool stepping);
    void showChange();

    HostProviders& m_host;
    QPointer<OpenOrderBook> m_book;
    StoreUse m_orders;
    ListSteps& m_steps;
    QString m_orderId;
    KeyedRows* m_lineList;
    bool m_stepping = false;
};

} // namespace ostrel
