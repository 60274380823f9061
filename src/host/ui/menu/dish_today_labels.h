#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The words and icons of a dish's state for today, for every screen that shows it.
class DishTodayLabels : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DishToday)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] QString label(int state) const;
    Q_INVOKABLE [[nodiscard]] QString hint(int state) const;
    Q_INVOKABLE [[nodiscard]] QString icon(int state) const;
};

} // namespace ostrel
