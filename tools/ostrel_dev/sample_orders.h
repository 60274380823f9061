#pragma once

#include "host/ui/order/options_choice.h"
#include "host/ui/order/staff_order_model.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The built-in sample menu for the order dialogs' screenshots.
class SampleOrders : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A std::shared_ptr<const MenuSnapshot>, as the dish picker takes it.
    Q_INVOKABLE [[nodiscard]] QVariant menu() const;
    // Two dishes of the sample, as a caller's initial choice.
    Q_INVOKABLE [[nodiscard]] QVariantList someDishIds() const;
    // The options of the sample's first dish with option groups, one option chosen.
    Q_INVOKABLE [[nodiscard]] ostrel::OptionsChoice* optionsChoice() const;
    // A staff order over the sample menu with a few lines in the draft; sending does nothing.
    Q_INVOKABLE [[nodiscard]] ostrel::StaffOrderModel* staffOrder() const;
};

} // namespace ostrel
