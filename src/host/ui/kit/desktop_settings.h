#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QDBusVariant;

namespace ostrel {

// The desktop's appearance wishes that the kit follows.
enum class DesktopWish { dark, reduceMotion };

struct DesktopSetting {
    DesktopWish wish;
    bool on = false;

    friend bool operator==(const DesktopSetting&, const DesktopSetting&) = default;
};

// What one desktop-portal setting says about those wishes; none for any other setting.
[[nodiscard]] std::optional<DesktopSetting> readDesktopSetting(const QString& group, const QString& key,
                                                               const QVariant& value);

// The wishes read from the desktop portal's settings where one runs; none when there is no
// session bus, no portal or no such setting.
[[nodiscard]] std::optional<bool> desktopPrefersDark();
[[nodiscard]] std::optional<bool> desktopReducesMotion();

// Hears the desktop change a wish while the program runs.
class DesktopSettingsWatch : public QObject {
    Q_OBJECT

public:
    using Listener = std::function<void(DesktopSetting)>;

    explicit DesktopSettingsWatch(Listener listener, QDBusConnection bus = QDBusConnection::sessionBus(),
                                  QObject* parent = nullptr);

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    Listener m_listener;
};

} // namespace ostrel
