#pragma once

#include "core/app_palette.h"

#include <QString>

#include <memory>
#include <optional>

namespace ostrel {

enum class AppearanceMode { system, light, dark };

[[nodiscard]] QString appearanceName(AppearanceMode mode);
[[nodiscard]] QString paletteName(AppPalette palette);
// An unknown name, other case included, reads as `system`.
[[nodiscard]] AppearanceMode appearanceFromName(const QString& name);

// The language part of this computer's locale name, lower-cased: "de" for de_DE.
[[nodiscard]] QString systemLanguage();
// The language part of a locale name such as en_US, mn-MN or C.UTF-8.
[[nodiscard]] QString languageOfLocale(const QString& localeName);

// Choices that belong to this computer, not to the restaurant: they survive a restore of the
// restaurant's data and apply before the database is open.
struct DeviceConfig {
    QString staffLanguage = systemLanguage();
    AppearanceMode appearance = AppearanceMode::system;
    AppPalette palette = AppPalette::classic;
    bool sidebarCollapsed = false;

    friend bool operator==(const DeviceConfig&, const DeviceConfig&) = default;
};

// The per-computer preferences file, a small JSON object. A store without a file lives in
// memory only.
class DeviceConfigStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // Reads the file when it exists; a file that cannot be read or is no JSON object throws.
    [[nodiscard]] static DeviceConfigStore open(const QString& file);
    [[nodiscard]] static DeviceConfigStore inMemory();

    // Absent or unrecognised values take their defaults; nothing is written.
    [[nodiscard]] DeviceConfig load() const;
    // Writes the four keys; a failure leaves the store as it was and reaches the caller.
    void save(const DeviceConfig& config);

    // None for a store in memory.
    [[nodiscard]] const std::optional<QString>& file() const { return m_file; }

private:
    struct Values;
    DeviceConfigStore(std::optional<QString> file, std::shared_ptr<Values> values);

    std::optional<QString> m_file;
    std::shared_ptr<Values> m_values;
};

// The store of the data folder at start-up: a damaged file is reported to the error log and set
// aside under its name + ".bad"; when the store still cannot be opened, one in memory.
[[nodiscard]] DeviceConfigStore openDeviceConfigStore(const QString& dataFolder);

// The current preferences for the screens; a change is kept only once it is saved.
class DeviceConfigNotifier {
public:
    explicit DeviceConfigNotifier(DeviceConfigStore& store) : m_store(store), m_state(store.load()) {}

    [[nodiscard]] const DeviceConfig& state() const { return m_state; }
    void set(const DeviceConfig& config);
    void setStaffLanguage(const QString& language);
    void setAppearance(AppearanceMode mode);
    void setPalette(AppPalette palette);
    void setSidebarCollapsed(bool collapsed);

private:
    template <typename Field, typename Value>
    void changeOne(Field DeviceConfig::*field, const Value& value)
    {
        DeviceConfig next = m_state;
        next.*field = value;
        set(next);
    }

    DeviceConfigStore& m_store;
    DeviceConfig m_state;
};

} // namespace ostrel
