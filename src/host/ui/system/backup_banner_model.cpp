// The backup banner over the backup service's status.
#include "host/ui/system/backup_banner_model.h"

#include "core/async/task.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/system/system_rules.h"

namespace ostrel {

// Keeps the banner's warning lines in step with both the backup status and the clock. A published
// status and the timer's tick both end in redraw(), which builds the lines anew from the last
// status and the present time. follow() ties the status watch to the open core and runs again
// whenever the core changes.
BackupBannerModel::BackupBannerModel(QObject* parent)
    : BackupBannerModel(HostProviders::instance(), systemClock(), loopTimers(), parent)
{
}

BackupBannerModel::BackupBannerModel(HostProviders& host, Clock clock, Timers timers, QObject* parent)
    : QObject(parent), m_host(host), m_clock(std::move(clock)), m_timer(timers())
{
    connect(&host, &HostProviders::coreChanged, this, [this] { follow(); });
    follow();
    m_timer->start(kRedraw, [this] { redraw(); }, true);
}

void BackupBannerModel::follow()
{
    // The old watch ends first, so a former core can no longer write its status here. Without a
    // core an empty status takes its place.
    m_statusWatch.cancel();
    if (HostCore* core = m_host.openCore())
        m_statusWatch = core->backups.watchStatus().listen([this](const BackupStatus& status) { setStatus(status); });
    else
        setStatus({});
}

void BackupBannerModel::setStatus(const BackupStatus& status)
{
    m_status = status;
    redraw();
}

void BackupBannerModel::redraw()
{
    QStringList lines = backupBannerLines(m_status, m_clock());
    // Most ticks need not change the text, and equal lines raise no signal.
    if (lines == m_lines)
        return;
    m_lines = std::move(lines);
    Q_EMIT changed();
}

void BackupBannerModel::backUpNow(QQuickItem* context)
{
    runAction(this, QStringLiteral("backUpNow"), [this, context] { return makeBackup(context); });
}

QCoro::Task<> BackupBannerModel::makeBackup(QPointer<QQuickItem> context)
{
    // The host comes in as a parameter because parameters live in the coroutine's frame, while a
    // capture would die with the temporary lambda.
    auto making = [](HostProviders* host) -> QCoro::Task<> {
        auto backup = host->core().backups.backupNow();
        co_await backup;
    }(&m_host);
    auto guarded = guard(context.get(), std::move(making));
    co_await guarded;
}

} // namespace ostrel
