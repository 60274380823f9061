#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// The licences page's entries: the libraries in use, then every registered credit.
class LicenseList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Each: title, text. A source that fails keeps the entries it gave.
    Q_INVOKABLE [[nodiscard]] static QVariantList entries();
};

} // namespace ostrel
