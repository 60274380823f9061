/*
 * Keeps a printer as it is being typed and shows it to the dialog's QML. The constructor fills the
 * typed state from a given printer or from defaults; the setters then change it and send one
 * shared signal, on which QML reads all the properties again. Half-typed input may stay in it,
 * because the check comes only when config() turns the typed state into a printer. Validity and
 * the test print both rest on that result. Nothing here saves the printer.
 */
#pragma once

#include "host/ui/kit/busy_state.h"
#include "host/ui/printers/printer_rules.h"

#include <QObject>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class HostProviders;

// The printer dialog's state: a printer being added or changed, as typed.
class PrinterDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the printers section")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY changed)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY changed)
    Q_PROPERTY(int paper READ paper WRITE setPaper NOTIFY changed)
    Q_PROPERTY(bool kitchen READ kitchen WRITE setKitchen NOTIFY changed)
    Q_PROPERTY(bool bills READ bills WRITE setBills NOTIFY changed)
    Q_PROPERTY(bool allCategories READ allCategories NOTIFY changed)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(ostrel::BusyState* testPrinting READ testPrinting CONSTANT)

public:
    // A new printer without `printer`; `categories` are the menu's, in its order.
    PrinterDraft(HostProviders& host, const std::optional<PrinterConfig>& printer, std::vector<MenuCategory> categories,
                 QObject* parent = nullptr);

    [[nodiscard]] bool isNew() const { return m_isNew; }
    [[nodiscard]] QString name() const { return m_typed.name; }
    [[nodiscard]] QString address() const { return m_typed.address; }
    [[nodiscard]] QString port() const { return m_typed.port; }
    [[nodiscard]] int paper() const { return m_typed.paperMm; }
    [[nodiscard]] bool kitchen() const { return m_typed.kitchenTickets; }
    [[nodiscard]] bool bills() const { return m_typed.bills; }
    // No chosen category stands for all of them; there is no separate flag to keep in step.
    [[nodiscard]] bool allCategories() const { return m_typed.categoryIds.empty(); }
    // Each menu category's {id, name, selected}.
    [[nodiscard]] QVariantList categories() const;
    // Runs the full conversion on each read, so it cannot disagree with config().
    [[nodiscard]] bool valid() const { return config().has_value(); }
    [[nodiscard]] std::optional<PrinterConfig> config() const { return typedPrinter(m_typed); }

    void setName(const QString& text);
    void setAddress(const QString& text);
    void setPort(const QString& text);
    void setPaper(int mm);
    void setKitchen(bool on);
    void setBills(bool on);
    Q_INVOKABLE void chooseAll();
    Q_INVOKABLE void toggleCategory(qint64 id);
    // Prints the test ticket on the printer as typed, saved or not.
    [[nodiscard]] BusyState* testPrinting() { return &m_testPrinting; }
    Q_INVOKABLE void testPrint(QQuickItem* context);

Q_SIGNALS:
    void changed();

private:
    // A template through its auto parameter and defined in the .cpp, so it can only be called from
    // there.
    void update(auto change);

    HostProviders& m_host;
    // Set by the constructor and not changed later, as its CONSTANT property requires.
    bool m_isNew;
    // A copy from when the draft was made; later menu changes do not show in it.
    std::vector<MenuCategory> m_categories;
    // The only store of the typed values; writing to it outside update() would leave QML with old
    // ones.
    TypedPrinter m_typed;
    BusyState m_testPrinting;
};

} // namespace ostrel
