// The payments of a visit, with cancelling for managers.
#include "host/ui/bill/payment_list_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/activity_labels.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"

#include <algorithm>

namespace ostrel {

// Serves one visit's payments as list rows and runs the cancelling of a payment. setBill() starts
// load(), which reads through the desk and passes the result to show(), where m_payments is
// replaced under a model reset. cancel() runs cancelPayment(), which asks for a reason;
// voidWithReason() then voids the payment and loads again. The model can be destroyed while a
// coroutine waits, so each one holds a QPointer and checks it before touching members again.
PaymentListModel::PaymentListModel(BillDesk desk, MoneyFormat money, QObject* parent)
    : QAbstractListModel(parent)
    , m_desk(std::move(desk))
    , m_money(std::move(money))
{
}

int PaymentListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_payments.size());
}

QString PaymentListModel::rowText(const Payment& payment) const
{
    QString text = paymentMethodLabel(payment.method) + QStringLiteral(" · ") + m_money(payment.amount);
    if (payment.voidedAt && !payment.voidReason.isEmpty())
        text += QStringLiteral(" · ") + payment.voidReason;
    return text;
}

QVariant PaymentListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Payment& payment = m_payments[size_t(index.row())];
    switch (role) {
    case IdRole:
        return qint64(payment.id);
    case TextRole:
        return rowText(payment);
    case CancelledRole:
        return payment.voidedAt.has_value();
    case CanCancelRole:
        return m_desk.canManage && !payment.voidedAt;
    default:
        return {};
    }
}

QHash<int, QByteArray> PaymentListModel::roleNames() const
{
    return {{IdRole, "paymentId"}, {TextRole, "rowText"}, {CancelledRole, "cancelled"}, {CanCancelRole, "canCancel"}};
}

void PaymentListModel::setBill(qint64 visitId, qint64 paid)
{
    // m_visitId starts empty, so the first call always differs, even for visit 0 with 0 paid.
    if (m_visitId == visitId && m_paid == paid)
        return;
    m_visitId = visitId;
    m_paid = paid;
    spawn(guard(this, load()));
}

QCoro::Task<> PaymentListModel::load()
{
    if (!m_visitId)
        co_return;
    QPointer<PaymentListModel> alive(this);
    const int turn = ++m_loads;
    // If setBill() asks again during this wait, the first load holds turn 1 while m_loads is 2, so
    // its late result is not shown.
    auto reading = m_desk.payments(*m_visitId);
    std::vector<Payment> payments = co_await reading;
    // A load that ends after the list went away, or after a later load began, is dropped.
    if (alive && turn == m_loads)
        show(std::move(payments));
}

void PaymentListModel::show(std::vector<Payment> payments)
{
    const bool wasEmpty = m_payments.empty();
    beginResetModel();
    m_payments = std::move(payments);
    endResetModel();
    // Going from 2 rows to 3 sends nothing: the signal serves the `empty` property, which changes
    // only between none and some.
    if (wasEmpty != m_payments.empty())
        Q_EMIT countChanged();
}

void PaymentListModel::cancel(qint64 paymentId, QQuickItem* context)
{
    runAction(this, QStringLiteral("cancel") + u' ' + QString::number(paymentId), [=, this] {
        return cancelPayment(paymentId, context);
    });
}

QCoro::Task<> PaymentListModel::cancelPayment(std::int64_t paymentId, QPointer<QQuickItem> context)
{
    QPointer<PaymentListModel> alive(this);
    // The iterator is used only before the first wait. A load during the dialog replaces
    // m_payments, so after it only the id is used.
    const auto shown = std::ranges::find(m_payments, paymentId, &Payment::id);
    if (shown == m_payments.end())
        co_return;
    // The question names the payment it cancels.
    auto asking = promptText(context, hs(QStringLiteral("Cancel payment")),
                             {.label = hs(QStringLiteral("Reason")),
                              .requiredText = hs(QStringLiteral("Required")),
                              .action = hs(QStringLiteral("Cancel payment")),
                              .detail = rowText(*shown)});
    const std::optional<QString> reason = co_await asking;
    if (!reason || !alive)
        co_return;
    auto cancelling = guard(this, voidWithReason(paymentId, *reason));
    co_await cancelling;
}

QCoro::Task<> PaymentListModel::voidWithReason(std::int64_t paymentId, QString reason)
{
    QPointer<PaymentListModel> alive(this);
    auto voiding = m_desk.voidPayment(paymentId, reason, m_desk.staffId);
    co_await voiding;
    if (!alive)
        co_return;
    showToast(this, hs(QStringLiteral("Payment cancelled")));
    // Voiding may leave the visit and paid amount given to setBill() unchanged, so the list is
    // read again here.
    auto loading = load();
    co_await loading;
}

} // namespace ostrel
