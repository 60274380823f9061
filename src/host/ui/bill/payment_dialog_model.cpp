// The payment dialog's view model and the call that opens it.
#include "host/ui/bill/payment_dialog_model.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"

#include <QQmlEngine>

namespace ostrel {

namespace {

// Backs the payment dialog and carries its result to the bill. An edit from the screen goes to the
// PaymentDraft, then rebuilt() brings the part rows in line and emits changed, upon which bindings
// read texts, shares and status afresh from the draft. The coroutines at the end chain the rest:
// recordPayment opens the dialog through choosePayment, which gives back a payment or none, and
// hands a payment to storePayment, which stores it under guard and then shows a toast.
QString problemText(PaymentProblem problem)
{
    switch (problem) {
    case PaymentProblem::none:
        break;
    case PaymentProblem::chooseGuest:
        return hs(QStringLiteral("Choose who is paying"));
    case PaymentProblem::missingAmount:
        return hs(QStringLiteral("Enter an amount for each part"));
    case PaymentProblem::tooMuchByCard:
        return hs(QStringLiteral("Card and QR together are more than the bill"));
    }
    return {};
}

// The whole way leaves the switch for the last return, which also covers a value outside the enum.
QString wayLabel(PaymentWay way)
{
    switch (way) {
    case PaymentWay::whole:
        break;
    case PaymentWay::even:
        return hs(QStringLiteral("Split evenly"));
    case PaymentWay::own:
        return hs(QStringLiteral("Each pays own"));
    }
    return hs(QStringLiteral("Whole bill"));
}

} // namespace

int PaymentPartList::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a row and has no children, as Qt's item models
    // expect.
    return parent.isValid() ? 0 : int(m_parts.size());
}

QVariant PaymentPartList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const EnteredPart& part = m_parts[size_t(index.row())];
    switch (role) {
    case KeyRole:
        return part.key;
    case MethodRole:
        return part.method;
    case TextRole:
        return part.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> PaymentPartList::roleNames() const
{
    return {{KeyRole, "partKey"}, {MethodRole, "method"}, {TextRole, "amountText"}};
}

// Works in three steps, removals, updates in place, then additions, rather than resetting the
// model, so views keep the rows that stay. It relies on surviving parts keeping their order in the
// draft and new ones standing at its end. With rows keyed 1, 2, 3 and a draft of 1, 3, 4, the row
// of key 2 goes, 1 and 3 are compared by position, and 4 is inserted at row 2.
void PaymentPartList::follow(const std::vector<EnteredPart>& parts)
{
    // Runs from the last row up, so erasing a row doesn't shift the ones still to be checked.
    for (int row = rowCount() - 1; row >= 0; --row) {
        const int key = m_parts[size_t(row)].key;
        if (std::ranges::find(parts, key, &EnteredPart::key) == parts.end()) {
            beginRemoveRows({}, row, row);
            m_parts.erase(m_parts.begin() + row);
            endRemoveRows();
        }
    }
    // Every row left has its key in the draft; as keys are unique, parts is at least as long and
    // the index stays in range.
    for (size_t row = 0; row < m_parts.size(); ++row) {
        if (m_parts[row].method != parts[row].method || m_parts[row].text != parts[row].text) {
            m_parts[row] = parts[row];
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
        }
    }
    if (parts.size() > m_parts.size()) {
        beginInsertRows({}, rowCount(), int(parts.size()) - 1);
        m_parts.insert(m_parts.end(), parts.begin() + qsizetype(m_parts.size()), parts.end());
        endInsertRows();
    }
}

PaymentDialogModel::PaymentDialogModel(PaymentInputs inputs, QObject* parent)
    : QObject(parent)
    , m_draft(std::move(inputs))
{
    m_parts.follow(m_draft.parts());
}

QString PaymentDialogModel::remainingText() const
{
    return money(m_draft.inputs().remaining);
}

QStringList PaymentDialogModel::wayLabels() const
{
    QStringList labels;
    for (const PaymentWay way : m_draft.ways())
        labels.push_back(wayLabel(way));
    return labels;
}

int PaymentDialogModel::wayIndex() const
{
    // The position among the ways this bill offers, not the enum's value, because wayLabels lists
    // the same ways in the same order.
    return int(std::ranges::find(m_draft.ways(), m_draft.way()) - m_draft.ways().begin());
}

QString PaymentDialogModel::intro() const
{
    switch (m_draft.way()) {
    case PaymentWay::whole:
        break;
    case PaymentWay::even:
        // Once guests have paid towards their own shares, the even split is described by
        // evenBase() instead of the bill's total.
        if (m_draft.inputs().sharesPaid < 1)
            return hs(QStringLiteral("The bill of {total} shared equally. Record each person's payment on its own."),
                      {{QStringLiteral("total"), money(m_draft.inputs().total)}});
        return hs(QStringLiteral("The {amount} left after guests paid their own parts, shared equally. Record each "
                                 "person's payment on its own."),
                  {{QStringLiteral("amount"), money(m_draft.evenBase())}});
    case PaymentWay::own:
        return hs(QStringLiteral("Each guest pays for what they ordered on their own phone."));
    }
    return hs(QStringLiteral("Everything left on the bill, paid at once."));
}

QString PaymentDialogModel::eachPaysText() const
{
    return hs(QStringLiteral("Each pays {amount}"), {{QStringLiteral("amount"), money(m_draft.evenPart())}});
}

QString PaymentDialogModel::lastPersonText() const
{
    const std::int64_t last = m_draft.lastPersonPays();
    // If each pays 334 and the last person 332, the text names 332; if both figures are 333 it
    // stays empty.
    if (last < 1 || last == m_draft.evenPart())
        return {};
    return hs(QStringLiteral("The last person pays {amount}"), {{QStringLiteral("amount"), money(last)}});
}

QVariantList PaymentDialogModel::shares() const
{
    QVariantList rows;
    // Two passes put the numbered guests first and the whole table's share last, each group in the
    // bill's order.
    for (const bool guests : {true, false}) {
        for (const ShareToPay& share : m_draft.inputs().shares) {
            if ((share.guestNo > 0) != guests)
                continue;
            rows.push_back(QVariantMap{
                {QStringLiteral("guestNo"), qint64(share.guestNo)},
                {QStringLiteral("label"), share.label},
                {QStringLiteral("owesText"), share.owes < 1 ? hs(QStringLiteral("Paid")) : money(share.owes)},
                {QStringLiteral("paid"), share.owes < 1},
                {QStringLiteral("chosen"), m_draft.chosenGuest() == share.guestNo},
            });
        }
    }
    return rows;
}

QString PaymentDialogModel::statusKind() const
{
    // Comes before the problem check, so a dialog where nobody is chosen yet isn't marked as an
    // error; statusText still falls back to the problem's own text.
    if (m_draft.way() == PaymentWay::own && !m_draft.chosenGuest())
        return QStringLiteral("muted");
    if (m_draft.problem() != PaymentProblem::none)
        return QStringLiteral("error");
    if (m_draft.change() >= 1)
        return QStringLiteral("change");
    // Change goes back to the guest, so only entered minus change counts towards the bill. With
    // 5000 remaining, 3000 entered and no change, the kind is "due" and statusText shows 2000.
    return m_draft.entered() - m_draft.change() < m_draft.inputs().remaining ? QStringLiteral("due") : QString();
}

QString PaymentDialogModel::statusText() const
{
    // Branches on the kind itself, so text and kind can't disagree. The other kinds end at the
    // problem's text, which is empty when there is no problem.
    const QString kind = statusKind();
    if (kind == u"change")
        return hs(QStringLiteral("Change: {amount}"), {{QStringLiteral("amount"), money(m_draft.change())}});
    if (kind == u"due")
        return hs(QStringLiteral("Still to pay after this: {amount}"),
                  {{QStringLiteral("amount"),
                    money(m_draft.inputs().remaining - (m_draft.entered() - m_draft.change()))}});
    return problemText(m_draft.problem());
}

void PaymentDialogModel::rebuilt()
{
    // Rows first, then the signal: a binding that reacts to changed must find the part list
    // already matching the draft.
    m_parts.follow(m_draft.parts());
    Q_EMIT changed();
}

void PaymentDialogModel::follow(PaymentInputs inputs)
{
    m_draft.follow(std::move(inputs));
    rebuilt();
}

void PaymentDialogModel::setWayIndex(int index)
{
    // An index outside the offered ways leaves the draft alone, yet changed is still emitted.
    if (index >= 0 && index < int(m_draft.ways().size()))
        m_draft.setWay(m_draft.ways()[size_t(index)]);
    rebuilt();
}

void PaymentDialogModel::setPeople(int people)
{
    m_draft.setPeople(people);
    rebuilt();
}

void PaymentDialogModel::choose(qint64 guestNo)
{
    const auto& shares = m_draft.inputs().shares;
    const auto share = std::ranges::find(shares, std::int64_t(guestNo), &ShareToPay::guestNo);
    // An unknown guest number or a share with nothing owing is ignored, so a guest shown as paid
    // can't be chosen.
    if (share == shares.end() || share->owes < 1)
        return;
    m_draft.choose(guestNo);
    rebuilt();
}

void PaymentDialogModel::addPart()
{
    // Checked here as well as by the property, so a call can't add a part when what is entered
    // already reaches what is due.
    if (!canAddPart())
        return;
    m_draft.addPart();
    rebuilt();
}

void PaymentDialogModel::removePart(int key)
{
    m_draft.removePart(key);
    rebuilt();
}

void PaymentDialogModel::setMethod(int key, const QString& method)
{
    m_draft.setMethod(key, method);
    rebuilt();
}

void PaymentDialogModel::setText(int key, const QString& text)
{
    m_draft.setText(key, text);
    rebuilt();
}

QCoro::Task<std::optional<PaymentResult>> choosePayment(QPointer<QQuickItem> context, PaymentDialogModel* model)
{
    // Deleted after the dialog, whose bindings read it until then.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    auto showing = openDialog(context, QStringLiteral("Ostrel.Bill.PaymentDialog"),
                              {{QStringLiteral("model"), QVariant::fromValue(model)}});
    const std::optional<QVariant> closed = co_await showing;
    std::optional<PaymentResult> result;
    // A dialog closed without a value gives no payment. canSave is asked of the draft as it stands
    // now, since follow() may have brought in a changed bill while the dialog was open.
    if (closed && model->canSave())
        result = model->draft().payment();
    model->deleteLater();
    co_return result;
}

namespace {

// The toast stands after the await, so an exception from addPayments skips it and passes on to the
// guard in storePayment.
QCoro::Task<> addThenConfirm(QPointer<QObject> context, BillDesk desk, std::int64_t visitId, PaymentResult payment)
{
    auto storing = desk.addPayments(visitId, payment.parts, payment.guestNo, desk.staffId);
    co_await storing;
    showToast(context, hs(QStringLiteral("Payment recorded")));
}

} // namespace

QCoro::Task<> storePayment(QPointer<QObject> context, BillDesk desk, std::int64_t visitId, PaymentResult payment)
{
    auto guarding = guard(context, addThenConfirm(context, std::move(desk), visitId, std::move(payment)));
    co_await guarding;
}

QCoro::Task<> recordPayment(QPointer<QQuickItem> context, BillDesk desk, std::int64_t visitId, PaymentInputs inputs)
{
    // Not a coroutine itself: it returns the other overload's task. The new model has no parent
    // and is deleted in choosePayment.
    return recordPayment(std::move(context), std::move(desk), visitId, new PaymentDialogModel(std::move(inputs)));
}

QCoro::Task<> recordPayment(QPointer<QQuickItem> context, BillDesk desk, std::int64_t visitId, PaymentDialogModel* model)
{
    // The model is due for deletion once this completes, so from here on only the returned payment
    // is used.
    auto choosing = choosePayment(context, model);
    const std::optional<PaymentResult> payment = co_await choosing;
    // A screen closed meanwhile takes no late payment.
    if (!payment || !context)
        co_return;
    auto storing = storePayment(context.get(), std::move(desk), visitId, *payment);
    co_await storing;
}

} // namespace ostrel
