#pragma once

#include "host/ui/kit/busy_state.h"
#include "host/ui/kit/keyed_rows.h"
#include "host/printing/print_settings.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace ostrel {

class HostProviders;

// The printers section: the stored print settings as lines, changed at once through the print
// service as the signed-in member. Nothing can change until the settings and the menu have
// been read, so the empty list shown meanwhile never replaces the stored printers.
class PrintersSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(int trigger READ trigger NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(QVariantList printers READ printers NOTIFY changed)
    Q_PROPERTY(ostrel::KeyedRows* printerRows READ printerRows CONSTANT)
    Q_PROPERTY(ostrel::BusyState* testPrinting READ testPrinting CONSTANT)

public:
    explicit PrintersSectionModel(QObject* parent = nullptr);
    PrintersSectionModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool loaded() const;
    // Why the settings or the menu could not be read; empty otherwise.
    [[nodiscard]] QString error() const;
    [[nodiscard]] bool canManage() const;
    // The index of the stored trigger in onAccept, onArrival, manual.
    [[nodiscard]] int trigger() const;
    [[nodiscard]] QString language() const;
    // Each printer's {id, name, line}, in the stored order.
    [[nodiscard]] QVariantList printers() const;
    // The same as rows keyed by id, so a printer's card lives as long as the printer.
    [[nodiscard]] KeyedRows* printerRows() const { return m_printerRows; }

    // Stores the settings read now with the change applied, the categories that left the menu
    // dropped; nothing while they load.
    QCoro::Task<> save(std::function<void(PrintSettings&)> change);

    Q_INVOKABLE void setTrigger(QQuickItem* context, int index);
    Q_INVOKABLE void setLanguage(QQuickItem* context, const QString& code);
    [[nodiscard]] BusyState* testPrinting() { return &m_testPrinting; }
    Q_INVOKABLE void testPrint(QQuickItem* context, const QString& id);
    // Opens the printer dialog for the printer with this id, or for a new one with "".
    Q_INVOKABLE void edit(QQuickItem* context, const QString& id);
    Q_INVOKABLE void remove(QQuickItem* context, const QString& id);

Q_SIGNALS:
    void changed();

private:
    void refresh();
    [[nodiscard]] std::optional<PrinterConfig> printer(const QString& id) const;
    static QCoro::Task<> editFlow(QPointer<PrintersSectionModel> self, QPointer<QQuickItem> context, QString id);
    static QCoro::Task<> removeFlow(QPointer<PrintersSectionModel> self, QPointer<QQuickItem> context, QString id);

    HostProviders& m_host;
    BusyState m_testPrinting;
    KeyedRows* m_printerRows;
};

} // namespace ostrel
