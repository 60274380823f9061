#pragma once

#include "core/money.h"
#include "host/ui/root/staff_name.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class HostProviders;

// The first-run set-up form: its fields, their checks and the save through the opened core.
class SetupForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString restaurantName MEMBER m_restaurantName NOTIFY changed)
    Q_PROPERTY(QString tables READ tables WRITE setTables NOTIFY changed)
    Q_PROPERTY(QString ownerName MEMBER m_ownerName NOTIFY changed)
    Q_PROPERTY(int ownerNameLimit READ ownerNameLimit CONSTANT)
    Q_PROPERTY(QString pin MEMBER m_pin NOTIFY changed)
    Q_PROPERTY(QString repeatPin MEMBER m_repeatPin NOTIFY changed)
    Q_PROPERTY(QStringList currencyNames READ currencyNames CONSTANT)
    Q_PROPERTY(int currencyIndex READ currencyIndex WRITE setCurrencyIndex NOTIFY changed)
    Q_PROPERTY(QString priceExample READ priceExample NOTIFY changed)
    // The chips stay while only the choice changes, so a chip pressed by the keys keeps the focus.
    Q_PROPERTY(QVariantList languageChoices READ languageChoices CONSTANT)
    Q_PROPERTY(QStringList chosenLanguages READ languages NOTIFY changed)
    Q_PROPERTY(bool sampleMenu READ sampleMenu WRITE setSampleMenu NOTIFY changed)
    Q_PROPERTY(bool showErrors READ showErrors NOTIFY changed)
    Q_PROPERTY(QString restaurantNameError READ restaurantNameError NOTIFY changed)
    Q_PROPERTY(QString tablesError READ tablesError NOTIFY changed)
    Q_PROPERTY(QString ownerNameError READ ownerNameError NOTIFY changed)
    Q_PROPERTY(QString pinError READ pinError NOTIFY changed)
    Q_PROPERTY(QString repeatPinError READ repeatPinError NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit SetupForm(QObject* parent = nullptr);
    // `localeName` is the computer's locale, `staffLanguage` the screen's language.
    SetupForm(HostProviders& host, const QString& localeName, const QString& staffLanguage, QObject* parent);

    [[nodiscard]] static int ownerNameLimit() { return kMaxStaffNameLength; }
    [[nodiscard]] QString tables() const { return m_tables; }
    // Keeps at most three digits and nothing else, as the field does.
    void setTables(const QString& text);
    [[nodiscard]] QStringList currencyNames() const;
    [[nodiscard]] int currencyIndex() const;
    void setCurrencyIndex(int index);
    [[nodiscard]] const Currency& currency() const { return m_currency; }
    [[nodiscard]] QString priceExample() const;
    [[nodiscard]] QVariantList languageChoices() const;
    [[nodiscard]] const QStringList& languages() const { return m_languages; }
    [[nodiscard]] bool sampleMenu() const { return m_sampleMenu.value_or(m_sampleMenuAtStart); }
    void setSampleMenu(bool on);
    [[nodiscard]] bool showErrors() const { return m_showErrors; }
    [[nodiscard]] bool saving() const { return m_saving; }

    // Empty when the field is fine; shown once a save was tried (the tables once typed in).
    [[nodiscard]] QString restaurantNameError() const;
    [[nodiscard]] QString tablesError() const;
    [[nodiscard]] QString ownerNameError() const;
    [[nodiscard]] QString pinError() const;
    [[nodiscard]] QString repeatPinError() const;

    // Selecting adds a language; unselecting the last one chosen does nothing.
    Q_INVOKABLE void toggleLanguage(const QString& code);
    // Checks every field and, when all are fine, stores the set-up.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] bool valid() const;

    HostProviders& m_host;
    std::optional<QString> m_localLanguage;
    QString m_restaurantName;
    QString m_tables = QStringLiteral("10");
    QString m_ownerName;
    QString m_pin;
    QString m_repeatPin;
    Currency m_currency;
    QStringList m_languages;
    bool m_sampleMenuAtStart = false;
    std::optional<bool> m_sampleMenu;
    bool m_tablesEdited = false;
    bool m_showErrors = false;
    bool m_saving = false;
};

} // namespace ostrel
