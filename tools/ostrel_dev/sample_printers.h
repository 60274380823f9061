#pragma once

#include "host/ui/printers/printer_draft.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// Signs in a sample owner and sets up what the printers section and the QR codes tab show:
// the sample menu, three printers, tables with a label used on two floors and the guest Wi-Fi.
// Returns once the host's lists show it.
void fillSamplePrinters(HostProviders& host);

class SamplePrinters : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The bar printer, which prints two categories, in the printer dialog.
    Q_INVOKABLE [[nodiscard]] ostrel::PrinterDraft* draft() const;
};

} // namespace ostrel
