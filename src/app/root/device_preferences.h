#pragma once

#include "app/device_config.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// This computer's display preferences as the screens see them: the appearance, palette and staff
// language become the theme, the texts and the UI locale at once; a change is kept only once the
// preferences file has it.
class DevicePreferences : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // "system", "light" or "dark".
    Q_PROPERTY(QString appearance READ appearance WRITE setAppearance NOTIFY changed)
    Q_PROPERTY(QString palette READ palette WRITE setPalette NOTIFY changed)
    Q_PROPERTY(QString staffLanguage READ staffLanguage WRITE setStaffLanguage NOTIFY changed)
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed WRITE setSidebarCollapsed NOTIFY changed)

public:
    // No default constructor, so that QML takes the one instance from create().
    explicit DevicePreferences(QObject* parent);
    ~DevicePreferences() override;
    static DevicePreferences* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] static DevicePreferences& instance();

    // Takes the store opened at start and applies what it holds; `engine` gets the UI locale.
    void start(DeviceConfigStore store, QQmlEngine* engine);

    [[nodiscard]] DeviceConfig config() const;
    // The notifier over the store; only after start().
    [[nodiscard]] DeviceConfigNotifier& notifier() { return *m_notifier; }
    [[nodiscard]] QString appearance() const { return appearanceName(config().appearance); }
    [[nodiscard]] QString palette() const { return paletteName(config().palette); }
    [[nodiscard]] QString staffLanguage() const { return config().staffLanguage; }
    [[nodiscard]] bool sidebarCollapsed() const { return config().sidebarCollapsed; }

    void setAppearance(const QString& name);
    void setPalette(const QString& name);
    void setStaffLanguage(const QString& code);
    void setSidebarCollapsed(bool collapsed);

Q_SIGNALS:
    void changed();
    // Just before the theme's colours change, so the old picture can fade out.
    void themeChanging();

private:
    void set(const DeviceConfig& next);
    void apply(const DeviceConfig& config, bool first);

    std::unique_ptr<DeviceConfigStore> m_store;
    std::unique_ptr<DeviceConfigNotifier> m_notifier;
    QQmlEngine* m_engine = nullptr;
};

// Light or dark from the appearance; `system` follows the desktop, light where it says nothing.
[[nodiscard]] bool darkFor(AppearanceMode appearance);

} // namespace ostrel
