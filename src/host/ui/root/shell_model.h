#pragma once

#include "core/async/stream.h"
#include "host/ui/kit/keyed_rows.h"
#include "shell_rules.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>

class QSoundEffect;

namespace ostrel {

class HostProviders;

// The staff shell: its six pages with their badges, the page shown, and the staff alerts that
// it turns into a sound and a message leading to the right page.
class ShellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One row a page, its badge changed by the row: the sidebar keeps its entries as counts change.
    Q_PROPERTY(ostrel::KeyedRows* pages READ pages CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE select NOTIFY currentChanged)
    Q_PROPERTY(int currentSection READ currentSection NOTIFY currentChanged)
    Q_PROPERTY(bool alertShown READ alertShown NOTIFY alertChanged)
    Q_PROPERTY(QString alertText READ alertText NOTIFY alertChanged)
    Q_PROPERTY(QString alertIcon READ alertIcon NOTIFY alertChanged)
    Q_PROPERTY(int alertSerial READ alertSerial NOTIFY alertChanged)
    // Set by the shell from the update check; the Settings page's badge follows it.
    Q_PROPERTY(bool updateAvailable READ updateAvailable WRITE setUpdateAvailable NOTIFY updateAvailableChanged)

public:
    explicit ShellModel(QObject* parent = nullptr);
    ShellModel(HostProviders& host, QObject* parent);
    ~ShellModel() override;

    // Each page keyed by its section: label, icon, badge and the group header that starts before
    // it ("" for none).
    [[nodiscard]] KeyedRows* pages() const { return m_pages; }
    [[nodiscard]] int badge(ShellSection section) const;
    [[nodiscard]] int currentIndex() const { return int(m_current); }
    [[nodiscard]] int currentSection() const { return int(m_current); }
    [[nodiscard]] ShellSection current() const { return m_current; }
    void select(int index);

    [[nodiscard]] bool alertShown() const { return m_alert.has_value(); }
    [[nodiscard]] QString alertText() const { return m_alert ? m_alert->message : QString(); }
    [[nodiscard]] QString alertIcon() const { return m_alert ? m_alert->icon : QString(); }
    [[nodiscard]] int alertSerial() const { return m_alertSerial; }
    [[nodiscard]] const std::optional<AlertView>& alert() const { return m_alert; }
    [[nodiscard]] bool updateAvailable() const { return m_updateAvailable; }
    void setUpdateAvailable(bool available);

    // The alert's "Open": its page becomes the current one.
    Q_INVOKABLE void openAlert();
    // Its time is up.
    Q_INVOKABLE void dismissAlert();
    // Every bottom message goes, then the session locks.
    Q_INVOKABLE void lock();
    void showAlert(const StaffAlert& alert);

Q_SIGNALS:
    void updateAvailableChanged();
    void currentChanged();
    void alertChanged();

private:
    using Badges = std::array<int, kShellSectionCount>;

    void playAlertSound();
    void countBadges();
    void showBadges();

    HostProviders& m_host;
    ShellSection m_current = ShellSection::tables;
    std::optional<AlertView> m_alert;
    int m_alertSerial = 0;
    bool m_updateAvailable = false;
    Badges m_badges{};
    KeyedRows* m_pages;
    Subscription m_events;
    QSoundEffect* m_sound = nullptr;
};

} // namespace ostrel
