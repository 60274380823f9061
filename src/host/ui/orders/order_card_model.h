#pragma once

#include "core/models/orders.h"
#include "host/services/floor/floor_service.h"
#include "host/ui/kit/busy_state.h"
#include "host/ui/kit/keyed_rows.h"
#include "host/ui/root/open_order_book.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>

namespace ostrel {

class HostProviders;
class ListSteps;
class OpenOrderBook;

// One open order as its card shows it, read from a book of open orders by id (the host's, unless
// the card is given another, such as a table's), with what staff do on it:
// the order's steps, rejecting it, reprinting it and the changes of one line. It keeps nothing
// of the order: every change goes through the floor service and comes back through the list,
// which tells this card only of its own order. A list may hand the card another order at any
// time, so every action takes the order and the status shown when pressed and keeps them.
class OrderCardModel : public QObject, public QQmlParserStatus, public OrderWatcher {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject* book READ book WRITE setBook NOTIFY bookChanged)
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
    Q_PROPERTY(ostrel::BusyState* printing READ printing CONSTANT)

public:
    explicit OrderCardModel(QObject* parent = nullptr);
    OrderCardModel(HostProviders& host, ListSteps& steps, QObject* parent);
    ~OrderCardModel() override;

    // The book the card reads; none is the host's.
    [[nodiscard]] QObject* book() const { return m_book; }
    void setBook(QObject* book);
    void classBegin() override {}
    void componentComplete() override;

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
    // Each line: id, qty, name, options, note, freeReason, price, struck, status (its name), menu
    // ({text, value} entries, an empty value for the divider).
    [[nodiscard]] QVariantList lines() const;
    // The same lines as rows that change one at a time.
    [[nodiscard]] KeyedRows* lineList() const { return m_lineList; }
    // Each step: text, target (a status name), outlined.
    [[nodiscard]] QVariantList steps() const;
    [[nodiscard]] bool canPrint() const;
    // A step of the order shown is running.
    [[nodiscard]] bool stepping() const { return !m_orderId.isEmpty() && m_steppingId == m_orderId; }
    [[nodiscard]] BusyState* printing() { return &m_printing; }

    // Moves the order on from the status shown; one step at a time across the staff screens.
    QCoro::Task<> moveOn(LineStatus target, std::optional<QString> reason = std::nullopt);
    // The line changes, as the signed-in member; failures are passed on. A status change is
    // refused when the line is no longer in the status `seen` (by default the one shown now).
    QCoro::Task<> setLineStatus(std::int64_t lineId, LineStatus status, std::optional<LineStatus> seen = std::nullopt);
    // With `seen`, only while the line is as a question showed it.
    QCoro::Task<> setLineQty(std::int64_t lineId, std::int64_t qty, std::optional<LineSeen> seen = std::nullopt);
    // Owners and managers only; no reason charges the line again.
    QCoro::Task<> setLineFree(std::int64_t lineId, std::optional<QString> reason, std::optional<LineSeen> seen = std::nullopt);

    // The step button with this target status; "rejected" asks for the reason first.
    Q_INVOKABLE void step(QQuickItem* context, const QString& target);
    Q_INVOKABLE void print();
    // Runs one entry of a line's menu opened while the line was in the status `seen`.
    Q_INVOKABLE void lineAction(QQuickItem* context, qint64 lineId, const QString& value, const QString& seen);

    void orderUpdated() override;

Q_SIGNALS:
    void changed();
    void agoChanged();
    void steppingChanged();
    void bookChanged();

private:
    // The order a press was meant for, as its card showed it then.
    struct OrderSeen {
        QString id;
        LineStatus status = LineStatus::pending;
    };
    [[nodiscard]] std::optional<OrderSeen> seen() const;
    QCoro::Task<> moveOrder(QPointer<QObject> context, OrderSeen pressed, LineStatus target, std::optional<QString> reason);
    QCoro::Task<> reject(QPointer<QQuickItem> context, OrderSeen pressed, QString table, QString lines);
    // The order's live lines as a question names them: "2 × Buuz, 1 × Tea".
    [[nodiscard]] QString linesText() const;
    // One line as a question names it: "2 × Buuz".
    [[nodiscard]] QString lineText(const OrderLine& line) const;
    QCoro::Task<> runLineAction(QPointer<QQuickItem> context, std::int64_t lineId, QString value, std::optional<LineStatus> seen);
    [[nodiscard]] std::optional<OrderLine> line(std::int64_t lineId) const;
    [[nodiscard]] QString language() const;
    [[nodiscard]] bool canManage() const;
    void setSteppingId(const QString& id);
    void showChange();
    OrderCardModel(HostProviders& host, ListSteps& steps, bool complete, QObject* parent);

    HostProviders& m_host;
    bool m_complete = false;
    QPointer<OpenOrderBook> m_book;
    StoreUse m_orders;
    ListSteps& m_steps;
    QString m_orderId;
    KeyedRows* m_lineList;
    // The order whose step is running, which may no longer be the one shown.
    QString m_steppingId;
    BusyState m_printing;
};

} // namespace ostrel
