#pragma once

#include "host/ui/bill/bill_desk.h"
#include "host/ui/bill/discount_rules.h"
#include "host/ui/kit/busy_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The discount dialog of an open visit: percent or fixed amount with a reason, or no discount.
class DiscountDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showDiscountDialog")
    Q_PROPERTY(bool byPercent READ byPercent NOTIFY changed)
    Q_PROPERTY(QString value READ value NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(bool hasDiscount READ hasDiscount CONSTANT)
    Q_PROPERTY(QString currencySymbol READ currencySymbol CONSTANT)
    Q_PROPERTY(QString allowedCharacters READ allowedCharacters NOTIFY changed)
    Q_PROPERTY(BusyState* busy READ busy CONSTANT)

public:
    DiscountDialogModel(Visit visit, MoneyFormat money, BillDesk desk, QObject* parent = nullptr);

    [[nodiscard]] bool byPercent() const { return m_draft.byPercent; }
    [[nodiscard]] QString value() const { return m_draft.value; }
    [[nodiscard]] QString reason() const { return m_draft.reason; }
    [[nodiscard]] bool valid() const { return m_draft.valid(m_money); }
    [[nodiscard]] bool hasDiscount() const { return ostrel::hasDiscount(m_visit); }
    [[nodiscard]] QString currencySymbol() const { return m_money.symbol; }
    [[nodiscard]] QString allowedCharacters() const;
    [[nodiscard]] BusyState* busy() { return &m_busy; }

    Q_INVOKABLE void setByPercent(bool percent);
    Q_INVOKABLE void setValue(const QString& value);
    Q_INVOKABLE void setReason(const QString& reason);
    // Runs through the busy state; `applied` follows a success.
    Q_INVOKABLE void apply(bool remove = false);

    QCoro::Task<> applyDiscount(bool remove);

Q_SIGNALS:
    void changed();
    // The discount is stored: the dialog closes.
    void applied();

private:
    QCoro::Task<> store(bool remove);

    Visit m_visit;
    MoneyFormat m_money;
    BillDesk m_desk;
    DiscountDraft m_draft;
    BusyState m_busy;
};

// The discount dialog for an open visit; completes when it has closed.
QCoro::Task<> showDiscountDialog(QPointer<QQuickItem> context, Visit visit, MoneyFormat money, BillDesk desk);

} // namespace ostrel
