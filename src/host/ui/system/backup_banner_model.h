#pragma once

#include "core/async/stream.h"
#include "core/async/timer.h"
#include "core/clock.h"
#include "host/services/backup/backup_status.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace ostrel {

class HostProviders;

// The warning strip above every staff page while the backups need attention. It follows the
// backup service's status and looks again every minute, so that ages move on with the clock.
class BackupBannerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QStringList lines READ lines NOTIFY changed)

public:
    static constexpr std::chrono::seconds kRedraw{60};

    explicit BackupBannerModel(QObject* parent = nullptr);
    BackupBannerModel(HostProviders& host, Clock clock, Timers timers, QObject* parent);

    [[nodiscard]] bool shown() const { return !m_lines.isEmpty(); }
    [[nodiscard]] QStringList lines() const { return m_lines; }
    // What the service published; the lines follow at once.
    void setStatus(const BackupStatus& status);

    Q_INVOKABLE void backUpNow(QQuickItem* context);
    QCoro::Task<> makeBackup(QPointer<QQuickItem> context);

Q_SIGNALS:
    void changed();

private:
    void follow();
    void redraw();

    HostProviders& m_host;
    Clock m_clock;
    std::unique_ptr<Timer> m_timer;
    BackupStatus m_status;
    QStringList m_lines;
    Subscription m_statusWatch;
};

} // namespace ostrel
