// This computer's display preferences applied to the theme, the texts and the locale.
#include "app/root/device_preferences.h"

#include "host/services/staff/error_log.h"
#include "host/texts/staff_languages.h"
#include "host/ui/kit/desktop_settings.h"
#include "host/ui/kit/qml_singleton.h"
#include "host/ui/kit/texts_object.h"
#include "host/ui/kit/theme.h"
#include "host/ui/kit/theme_object.h"

#include <QLocale>
#include <QQmlEngine>

namespace ostrel {
bool darkFor(AppearanceMode appearance)
{
    switch (appearance) {
    case AppearanceMode::light:
        return false;
    case AppearanceMode::dark:
        return true;
    case AppearanceMode::system:
        break;
    }
    return desktopPrefersDark().value_or(false);
}

// Texts also changes language at the end of apply(). When its signal leads back here, the notifier
// already holds that language, so set() finds equal values and returns instead of saving again.
DevicePreferences::DevicePreferences(QObject* parent) : QObject(parent)
{
    // Staff choose the language on the texts' own toggle; the choice is kept for this computer.
    connect(&Texts::instance(), &Texts::languageChanged, this, [this] { setStaffLanguage(Texts::instance().language()); });
}

DevicePreferences::~DevicePreferences() = default;

DevicePreferences* DevicePreferences::create(QQmlEngine*, QJSEngine*)
{
    return cppOwnedSingleton<DevicePreferences>();
}

DevicePreferences& DevicePreferences::instance()
{
    return *cppOwnedSingleton<DevicePreferences>();
}

void DevicePreferences::start(DeviceConfigStore store, QQmlEngine* engine)
{
    m_engine = engine;
    // Kept on the heap because the notifier holds a reference to the store: the store must exist
    // first and outlive it.
    m_store = std::make_unique<DeviceConfigStore>(std::move(store));
    m_notifier = std::make_unique<DeviceConfigNotifier>(*m_store);
    apply(m_notifier->state(), true);
    Q_EMIT changed();
}

DeviceConfig DevicePreferences::config() const
{
    // Before start() there is no notifier, so readers get the defaults.
    return m_notifier ? m_notifier->state() : DeviceConfig{};
}

void DevicePreferences::setAppearance(const QString& name)
{
    DeviceConfig next = config();
    next.appearance = appearanceFromName(name);
    set(next);
}

void DevicePreferences::setPalette(const QString& name)
{
    DeviceConfig next = config();
    next.palette = parseAppPalette(name);
    set(next);
}

void DevicePreferences::setStaffLanguage(const QString& code)
{
    DeviceConfig next = config();
    next.staffLanguage = code;
    set(next);
}

void DevicePreferences::setSidebarCollapsed(bool collapsed)
{
    DeviceConfig next = config();
    next.sidebarCollapsed = collapsed;
    set(next);
}

// The setters end here with a copy of the current state and one field changed. Before start() the
// change is dropped; an equal state neither writes the file nor signals.
void DevicePreferences::set(const DeviceConfig& next)
{
    if (!m_notifier || next == m_notifier->state())
        return;
    try {
        // Saved before anything is applied: when this throws, theme, texts and locale are
        // untouched and still match the stored state.
        m_notifier->set(next);
    } catch (const std::exception& error) {
        // The screens keep showing what is stored.
        ErrorLog::report(QStringLiteral("Saving this computer's preferences failed: ") + QString::fromUtf8(error.what()));
        // Makes bound controls read the stored value again, so a switch just moved goes back.
        Q_EMIT changed();
        return;
    }
    apply(next, false);
    Q_EMIT changed();
}

void DevicePreferences::apply(const DeviceConfig& config, bool first)
{
    Theme& theme = Theme::instance();
    const bool dark = darkFor(config.appearance);
    const QString palette = paletteName(config.palette);
    // Compares the resulting colours, not the choice: going from `system` to `dark` on a desktop
    // that is already dark starts no fade. The signal must come before both theme setters, because
    // ThemeFade grabs the window's picture in its slot.
    if (!first && (theme.dark() != dark || theme.palette() != palette))
        Q_EMIT themeChanging();
    theme.setPalette(palette);
    theme.setDark(dark);

    const QLocale locale = staffLocale(config.staffLanguage);
    QLocale::setDefault(locale);
    if (m_engine)
        m_engine->setUiLanguage(locale.bcp47Name());
    // Last: a new language builds every screen again.
    Texts::instance().setLanguage(config.staffLanguage);
}

} // namespace ostrel
