// The discount dialog's view model and the call that opens it.
#include "host/ui/bill/discount_dialog_model.h"

#include "core/async/task.h"
#include "core/refused_action.h"
#include "host/ui/kit/dialogs.h"

#include <QQmlEngine>

namespace ostrel {

namespace {

// Holds a discount draft behind the dialog and stores it through the desk. The setters edit the
// draft and emit changed, so bindings read the value, its validity and the allowed characters
// again. apply starts applyDiscount, which checks the draft and runs store through the busy state;
// store makes the service call and then emits applied.
constexpr const char* kDiscountNeedsManager = "Only an owner or a manager can change a discount";

} // namespace

DiscountDialogModel::DiscountDialogModel(Visit visit, MoneyFormat money, BillDesk desk, QObject* parent)
    : QObject(parent)
    , m_visit(std::move(visit))
    , m_money(std::move(money))
    , m_desk(std::move(desk))
    , m_draft(DiscountDraft::of(m_visit, m_money))
{
}

QString DiscountDialogModel::allowedCharacters() const
{
    return m_draft.byPercent ? QStringLiteral("[0-9]") : m_money.allowedCharacters();
}

void DiscountDialogModel::setByPercent(bool percent)
{
    m_draft.setByPercent(percent);
    Q_EMIT changed();
}

void DiscountDialogModel::setValue(const QString& value)
{
    m_draft.value = value;
    Q_EMIT changed();
}

void DiscountDialogModel::setReason(const QString& reason)
{
    m_draft.reason = reason;
    Q_EMIT changed();
}

void DiscountDialogModel::apply(bool remove)
{
    spawn(applyDiscount(remove));
}

QCoro::Task<> DiscountDialogModel::applyDiscount(bool remove)
{
    // Removing needs no valid draft, since store then sends zeros instead of the typed value.
    if (!remove && !valid())
        co_return;
    auto running = m_busy.runBusy([this, remove] { return store(remove); });
    co_await running;
}

QCoro::Task<> DiscountDialogModel::store(bool remove)
{
    // The service checks the role again; this keeps a waiter's screen from even asking.
    if (!m_desk.canManage)
        throw RefusedAction(kDiscountNeedsManager);
    // At most one of the two numbers is nonzero: 15 typed as per cent gives percent 15 and amount
    // 0, and a removal gives 0 for both.
    const std::int64_t n = remove ? 0 : m_draft.amount(m_money);
    const std::int64_t percent = m_draft.byPercent ? n : 0;
    const std::int64_t amount = m_draft.byPercent ? 0 : n;
    // The model may be deleted while the call is awaited, so the signal is sent only if it still
    // exists.
    QPointer<DiscountDialogModel> alive(this);
    auto storing = m_desk.setDiscount(m_visit.id, amount, percent, m_draft.reason, m_desk.staffId);
    co_await storing;
    if (alive)
        Q_EMIT applied();
}

QCoro::Task<> showDiscountDialog(QPointer<QQuickItem> context, Visit visit, MoneyFormat money, BillDesk desk)
{
    // Deleted after the dialog, whose bindings read it until then.
    auto* model = new DiscountDialogModel(std::move(visit), std::move(money), std::move(desk));
    // Keeps the QML engine from garbage-collecting a parentless model that the dialog still reads.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    auto showing = openDialog(context, QStringLiteral("Ostrel.Bill.DiscountDialog"),
                              {{QStringLiteral("model"), QVariant::fromValue(model)}});
    co_await showing;
    model->deleteLater();
}

} // namespace ostrel
