#pragma once

#include "host/ui/bill/discount_dialog_model.h"
#include "host/ui/bill/payment_dialog_model.h"
#include "host/ui/bill/payment_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// A sample bill for the bill dialogs' screenshots; nothing is stored.
class SampleBill : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A bill of 100,000 ₮ among three guests, one of whom paid, split evenly between three
    // with a card part and a cash part that needs change.
    Q_INVOKABLE [[nodiscard]] ostrel::PaymentDialogModel* payment() const;
    // A visit with a 10 % discount for a regular guest.
    Q_INVOKABLE [[nodiscard]] ostrel::DiscountDialogModel* discount() const;
    // Three payments, one of them cancelled with a reason, seen by a manager.
    Q_INVOKABLE [[nodiscard]] ostrel::PaymentListModel* payments() const;
};

} // namespace ostrel
