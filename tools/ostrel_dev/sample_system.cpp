// The This computer sections' sample states.
#include "sample_system.h"

#include "host/db/backup_files.h"
#include "host/services/backup/backup_failure.h"
#include "host/services/staff/error_log.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/root/recovery_dialogs.h"
#include "sample_fill.h"
#include "sample_objects.h"

#include <QDir>
#include <QFile>

namespace ostrel {

namespace {

// The model runs on the real clock, so the callers give their backup times as offsets from now; a
// fixed date would look older with each run. The status is set before the model is handed on, so
// QML first meets the banner with its state in place.
BackupBannerModel* bannerOver(const BackupStatus& status)
{
    auto* banner = new BackupBannerModel(HostProviders::instance(), [] { return QDateTime::currentDateTime(); },
                                         loopTimers(), nullptr);
    banner->setStatus(status);
    return handedToQml(banner);
}

// Signing in comes first because the restore is made under host.staffId(). Each step is awaited
// before the next starts, so the two backups never overlap, and the name the second one returns is
// the one staged.
QCoro::Task<> fillSystem(HostProviders& host)
{
    auto signingIn = signInSampleOwner(host);
    co_await signingIn;
    BackupService& backups = host.core().backups;
    auto first = backups.backupNow(false);
    co_await first;
    auto second = backups.backupNow(false);
    const QString staged = co_await second;
    auto staging = backups.restore(staged, host.staffId());
    co_await staging;
}

} // namespace

void fillSampleSystem(HostProviders& host)
{
    fillAndWait(host, &fillSystem);
}

BackupBannerModel* SampleSystem::failingBanner() const
{
    // Five hours back: 5 * 3600 = 18000 seconds.
    const QDateTime last = QDateTime::currentDateTime().addSecs(-5 * 3600);
    // Both a general text and a detail are given here. The full-disk banner leaves the detail out
    // and adds the data folder, and the old banner has neither text, so only the age of its last
    // backup speaks.
    return bannerOver({last, QString::fromLatin1(kBackupNotSavedText), QStringLiteral("Disk error."), true, true});
}

BackupBannerModel* SampleSystem::fullDiskBanner() const
{
    const QDateTime last = QDateTime::currentDateTime().addSecs(-2 * 3600);
    return bannerOver({last, QString::fromLatin1(kDiskFullText), std::nullopt, true, true, HostProviders::instance().dataFolder()});
}

BackupBannerModel* SampleSystem::oldBanner() const
{
    const QDateTime last = QDateTime::currentDateTime().addSecs(-4 * 3600);
    return bannerOver({last, std::nullopt, std::nullopt, true, true});
}

UpdatesModel* SampleSystem::updateFound() const
{
    // The model takes a reference to this object, so it has to exist first and can only be given
    // its parent afterwards. As the model's child it is deleted by the QObject base destructor,
    // after UpdatesModel's own destructor has run.
    auto* available = new AvailableUpdate(nullptr);
    available->setUpdate(AppUpdate{QStringLiteral("1.0.27"), 28, QStringLiteral("https://ostrel.app/Ostrel-Setup-1.0.27.exe"),
                                   QString(64, u'a'), 0});
    auto* model = new UpdatesModel(*available, nullptr);
    available->setParent(model);
    return handedToQml(model);
}

ProblemsModel* SampleSystem::problems() const
{
    static const QString file = QDir::temp().filePath(QStringLiteral("ostrel-sample-errors.log"));
    // Made once, on the first call, and kept until the program ends, because every ProblemsModel
    // is given its address. Truncating drops the lines of an earlier run, so the sample holds the
    // same four each time.
    static ErrorLog log = [] {
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write("2026-03-10 12:04:11 Backup failed: The disk is full\n"
                      "2026-03-10 12:31:40 The printer at 192.168.1.40:9100 did not answer\n"
                      "2026-03-10 13:02:05 Saving the update failed: Cannot write /tmp/ostrel_update/Ostrel-Setup-1.0.27.exe\n"
                      "2026-03-10 13:15:52 QML ItemTile.qml:42: TypeError: Cannot read property 'name' of null\n");
        return ErrorLog(file);
    }();
    return handedToQml(new ProblemsModel(&log, nullptr));
}

QVariantList SampleSystem::salvageNotices() const
{
    // The counts agree with each other and should be changed together: orders has 298 kept + 2
    // lost = 300 in the backup, staff 3 kept + 1 from the backup = 4. savedAt repeats the 11:00 in
    // the backup's file name.
    const Recovery salvage{.backup = QStringLiteral("menu_host-s000041-2026-03-10T11-00-00.sqlite"),
                           .savedAt = QDateTime(QDate(2026, 3, 10), QTime(11, 0)),
                           .salvaged = std::vector<TableSalvage>{
                               {.table = "orders", .kept = 298, .lost = 2, .fromBackup = 60, .inBackup = 300},
                               {.table = "order_lines", .kept = 599, .lost = 1, .unlinked = 1},
                               {.table = "payments", .kept = 212, .lost = 0},
                               {.table = "visits", .kept = 240, .lost = 0},
                               {.table = "staff", .kept = 3, .lost = 0, .fromBackup = 1, .inBackup = 4},
                               {.table = "audit_log", .kept = 1800, .lost = 14},
                           }};
    return noticeValues(recoveryDialogs(salvage, false));
}

} // namespace ostrel
