#pragma once

#include "core/models/tables.h"
#include "host/ui/bill/bill_desk.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

namespace ostrel {

// Every payment of a visit, cancelled ones too, in the order they were taken; managers cancel
// payments with a reason. It loads again whenever it is given another visit or paid amount.
class PaymentListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the bill panel")
    Q_PROPERTY(bool empty READ empty NOTIFY countChanged)
    Q_PROPERTY(bool canManage READ canManage CONSTANT)

public:
    enum Role { IdRole = Qt::UserRole + 1, TextRole, CancelledRole, CanCancelRole };

    PaymentListModel(BillDesk desk, MoneyFormat money, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] bool empty() const { return m_payments.empty(); }
    [[nodiscard]] bool canManage() const { return m_desk.canManage; }
    [[nodiscard]] const std::vector<Payment>& payments() const { return m_payments; }
    // "Cash · 5,000 ₮ · wrong table": the method, the amount and a cancelled payment's reason.
    [[nodiscard]] QString rowText(const Payment& payment) const;

    // Loads when the visit or the paid amount differs from the last given.
    Q_INVOKABLE void setBill(qint64 visitId, qint64 paid);
    QCoro::Task<> load();
    // Asks for a reason over `context`, then cancels the payment.
    Q_INVOKABLE void cancel(qint64 paymentId, QQuickItem* context);
    QCoro::Task<> cancelPayment(std::int64_t paymentId, QPointer<QQuickItem> context);

Q_SIGNALS:
    void countChanged();

private:
    QCoro::Task<> voidWithReason(std::int64_t paymentId, QString reason);
    void show(std::vector<Payment> payments);

    BillDesk m_desk;
    MoneyFormat m_money;
    std::optional<std::int64_t> m_visitId;
    std::int64_t m_paid = 0;
    // Counts loads, so that only the latest one is shown.
    int m_loads = 0;
    std::vector<Payment> m_payments;
};

} // namespace ostrel
