#pragma once

#include "host/ui/bill/bill_desk.h"
#include "host/ui/bill/payment_rules.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

// The entered parts of a payment, keyed by their stable keys.
class PaymentPartList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of PaymentDialogModel")

public:
    enum Role { KeyRole = Qt::UserRole + 1, MethodRole, TextRole };

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Takes the draft's parts: rows of parts that went away are removed, new ones appended.
    void follow(const std::vector<EnteredPart>& parts);

private:
    std::vector<EnteredPart> m_parts;
};

// The payment dialog over a PaymentDraft: the texts it shows and the edits staff make.
class PaymentDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by choosePayment")
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    Q_PROPERTY(QStringList wayLabels READ wayLabels NOTIFY changed)
    Q_PROPERTY(int wayIndex READ wayIndex NOTIFY changed)
    Q_PROPERTY(bool evenWay READ evenWay NOTIFY changed)
    Q_PROPERTY(bool ownWay READ ownWay NOTIFY changed)
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    Q_PROPERTY(int people READ people NOTIFY changed)
    Q_PROPERTY(int minPeople READ minPeople CONSTANT)
    Q_PROPERTY(int maxPeople READ maxPeople CONSTANT)
    Q_PROPERTY(QString eachPaysText READ eachPaysText NOTIFY changed)
    Q_PROPERTY(QString lastPersonText READ lastPersonText NOTIFY changed)
    Q_PROPERTY(QVariantList shares READ shares NOTIFY changed)
    Q_PROPERTY(PaymentPartList* parts READ parts CONSTANT)
    Q_PROPERTY(int partCount READ partCount NOTIFY changed)
    Q_PROPERTY(bool canAddPart READ canAddPart NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // "", "muted", "error", "due" or "change".
    Q_PROPERTY(QString statusKind READ statusKind NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol CONSTANT)
    Q_PROPERTY(QString allowedCharacters READ allowedCharacters CONSTANT)

public:
    explicit PaymentDialogModel(PaymentInputs inputs, QObject* parent = nullptr);

    [[nodiscard]] const PaymentDraft& draft() const { return m_draft; }
    [[nodiscard]] QString remainingText() const;
    [[nodiscard]] QStringList wayLabels() const;
    [[nodiscard]] int wayIndex() const;
    [[nodiscard]] bool evenWay() const { return m_draft.way() == PaymentWay::even; }
    [[nodiscard]] bool ownWay() const { return m_draft.way() == PaymentWay::own; }
    [[nodiscard]] QString intro() const;
    [[nodiscard]] int people() const { return int(m_draft.people()); }
    [[nodiscard]] int minPeople() const { return int(kMinPeople); }
    [[nodiscard]] int maxPeople() const { return int(kMaxPeople); }
    [[nodiscard]] QString eachPaysText() const;
    // Empty when the last person pays the same as the others, or nothing.
    [[nodiscard]] QString lastPersonText() const;
    [[nodiscard]] QVariantList shares() const;
    [[nodiscard]] PaymentPartList* parts() { return &m_parts; }
    [[nodiscard]] int partCount() const { return int(m_draft.parts().size()); }
    [[nodiscard]] bool canAddPart() const { return m_draft.entered() < m_draft.due(); }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString statusKind() const;
    [[nodiscard]] bool canSave() const { return m_draft.problem() == PaymentProblem::none; }
    [[nodiscard]] QString currencySymbol() const { return m_draft.inputs().money.symbol; }
    [[nodiscard]] QString allowedCharacters() const { return m_draft.inputs().money.allowedCharacters(); }

    // The bill as it stands now.
    void follow(PaymentInputs inputs);
    Q_INVOKABLE void setWayIndex(int index);
    Q_INVOKABLE void setPeople(int people);
    Q_INVOKABLE void choose(qint64 guestNo);
    Q_INVOKABLE void addPart();
    Q_INVOKABLE void removePart(int key);
    Q_INVOKABLE void setMethod(int key, const QString& method);
    Q_INVOKABLE void setText(int key, const QString& text);

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] QString money(std::int64_t amount) const { return m_draft.inputs().money(amount); }
    void rebuilt();

    PaymentDraft m_draft;
    PaymentPartList m_parts;
};

// Opens the payment dialog over `context`; none when it was cancelled or closed. The dialog shows
// `model`, which its caller may keep following the bill, and deletes it once closed.
QCoro::Task<std::optional<PaymentResult>> choosePayment(QPointer<QQuickItem> context, PaymentDialogModel* model);

// Stores a payment on the visit and confirms it with "Payment recorded"; a refusal is shown on
// the screen (`context`) and the bill stays as it was.
QCoro::Task<> storePayment(QPointer<QObject> context, BillDesk desk, std::int64_t visitId, PaymentResult payment);

// What "Record payment" does: the dialog, then the payment stored.
QCoro::Task<> recordPayment(QPointer<QQuickItem> context, BillDesk desk, std::int64_t visitId, PaymentDialogModel* model);
// The same over a bill that stays as it is while the dialog is open.
QCoro::Task<> recordPayment(QPointer<QQuickItem> context, BillDesk desk, std::int64_t visitId, PaymentInputs inputs);

} // namespace ostrel
