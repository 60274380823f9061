/*
 * Hands the board's width limit and the column count to QML as a singleton without state, leaving
 * the arithmetic to the free functions.
 */
#pragma once

#include "host/ui/orders/order_rules.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The Orders page's layout rules for its QML.
class OrderRulesObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OrderRules)
    QML_SINGLETON
    Q_PROPERTY(double boardMinWidth READ boardMinWidth CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] double boardMinWidth() const { return kBoardMinWidth; }
    // The qualified name matters: unqualified, the call would find this method and recurse.
    Q_INVOKABLE [[nodiscard]] int columnCount(double width) const { return ostrel::columnCount(width); }
};

} // namespace ostrel
