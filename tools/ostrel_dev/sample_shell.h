#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The staff shell's samples that need an event from the host.
class SampleShell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A printer's staff alert on the screens' host, as a failed ticket raises it.
    Q_INVOKABLE void printerAlert() const;
    // A phone's order alert on the screens' host, and a saving's toast under it.
    static void orderAlertWithToast();
};

} // namespace ostrel
