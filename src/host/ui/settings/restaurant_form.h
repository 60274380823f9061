#pragma once

#include "host/ui/settings/settings_form.h"

#include <QStringList>
#include <QVariant>

namespace ostrel {

// The Restaurant section's form: name, logo, currency, menu languages and the bills' footer.
class RestaurantForm : public SettingsForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QUrl logo READ logo NOTIFY changed)
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY changed)
    Q_PROPERTY(int currencyIndex READ currencyIndex NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY changed)
    Q_PROPERTY(bool symbolFirst READ symbolFirst WRITE setSymbolFirst NOTIFY changed)
    Q_PROPERTY(QString priceExample READ priceExample NOTIFY changed)
    Q_PROPERTY(QVariantList languages READ languages NOTIFY changed)
    Q_PROPERTY(QString chosenNames READ chosenNames NOTIFY changed)
    Q_PROPERTY(QVariantList startChoices READ startChoices NOTIFY changed)
    Q_PROPERTY(int startIndex READ startIndex NOTIFY changed)
    Q_PROPERTY(QString billFooter READ billFooter WRITE setBillFooter NOTIFY changed)

public:
    explicit RestaurantForm(QObject* parent = nullptr);
    RestaurantForm(HostProviders& host, QObject* parent);

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name);
    [[nodiscard]] QUrl logo() const { return pictureUrl(m_logo); }
    // {code, text}: the table's currencies, and the stored code alone at the end when it is not one of them.
    [[nodiscard]] QVariantList currencies() const;
    [[nodiscard]] int currencyIndex() const;
    [[nodiscard]] QString currency() const { return m_currency; }
    [[nodiscard]] QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    [[nodiscard]] bool symbolFirst() const { return m_symbolFirst; }
    void setSymbolFirst(bool first);
    [[nodiscard]] int decimals() const { return m_decimals; }
    [[nodiscard]] QString priceExample() const;
    // {code, name, checked} for the nine guest languages.
    [[nodiscard]] QVariantList languages() const;
    [[nodiscard]] QString chosenNames() const;
    // {code, name} of the chosen languages.
    [[nodiscard]] QVariantList startChoices() const;
    [[nodiscard]] int startIndex() const;
    [[nodiscard]] QString billFooter() const { return m_billFooter; }
    void setBillFooter(const QString& footer);

    Q_INVOKABLE void pickCurrency(const QString& code);
    // Ticks or unticks a language; the last one stays ticked.
    Q_INVOKABLE void toggleLanguage(const QString& code);
    Q_INVOKABLE void setStartLanguage(const QString& code);
    Q_INVOKABLE void chooseLogo(QQuickItem* context, const QUrl& file);
    Q_INVOKABLE void removeLogo();
    Q_INVOKABLE void save(QQuickItem* context);

    // The settings a save stores.
    [[nodiscard]] RestaurantSettings edited() const;
    // Asks first when the decimals change; stores nothing when staff cancel.
    QCoro::Task<> saveAsked(QPointer<QQuickItem> context);

protected:
    void reset(const RestaurantSettings& settings) override;
    [[nodiscard]] bool mendsUnreadable() const override { return true; }

private:
    QCoro::Task<> pickLogo(QPointer<QQuickItem> context, QUrl file);

    QString m_name;
    std::optional<QString> m_logo;
    QString m_currency;
    QString m_symbol;
    int m_decimals = 0;
    bool m_symbolFirst = false;
    QStringList m_languages;
    QString m_defaultLanguage;
    QString m_billFooter;
};

} // namespace ostrel
