// The backups card over the backup service.
#include "host/ui/system/backups_model.h"

#include "core/async/task.h"
#include "core/refused_action.h"
#include "host/db/full_copies.h"
#include "host/services/staff/error_log.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"

#include <QDir>

#include <algorithm>

namespace ostrel {

namespace {

// Runs the backups card: it lists backups, makes them, and sets up restores that take effect at
// the next start. follow() attaches the model to the open core, watches its status and reads the
// pending restore and the list. Each longer action goes from its button method through runAction
// to a coroutine, which asks the user where needed, lets the service work under guard, and then
// updates the list or the pending restore. Saving and restoring full copies share m_copyWork for
// their progress and busy state. Coroutines that touch the model after an await hold a QPointer to
// it and check it first.
constexpr const char* kBackupGoneText = "This backup is no longer there";

} // namespace

void openBackupsFolder(const QString& folder)
{
    // mkpath also succeeds when the folder already exists, so this throws only when the folder
    // cannot be made.
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create " + folder.toStdString());
    openWithWindows(folder);
}

BackupsModel::BackupsModel(QObject* parent) : BackupsModel(HostProviders::instance(), parent) {}

BackupsModel::BackupsModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(&host, &HostProviders::coreChanged, this, [this] { follow(); });
    follow();
}

void BackupsModel::follow()
{
    // Cancelled before anything else, so that a former core's status cannot arrive after the
    // switch.
    m_statusWatch.cancel();
    HostCore* core = m_host.openCore();
    if (!core) {
        m_status = {};
        Q_EMIT statusChanged();
        return;
    }
    m_statusWatch = core->backups.watchStatus().listen([this](const BackupStatus& status) {
        m_status = status;
        Q_EMIT statusChanged();
    });
    // Both reads use the core directly, so they come after the check that one is open. Each
    // handles its own failure, so a pending restore that cannot be read does not keep the list
    // from loading.
    readPending();
    readList();
}

void BackupsModel::readPending()
{
    try {
        setPending(m_host.core().backups.pendingRestore());
    } catch (const std::exception& error) {
        // A failed read is logged and m_pending keeps its earlier value.
        ErrorLog::report(QStringLiteral("Reading the pending restore failed: ") + QString::fromUtf8(error.what()));
    }
}

void BackupsModel::readList()
{
    try {
        m_entries = newestBackups(m_host.core().backups.list());
        m_listError.clear();
    } catch (...) {
        // Old rows are dropped on failure, so the card has either rows or an error, not outdated
        // rows beside an error. A successful read clears the error in turn.
        m_entries.clear();
        m_listError = errorText(std::current_exception());
    }
    // Loading starts out true and ends with the first read, whether that succeeded or failed.
    // Later reads do not set it again.
    m_loading = false;
    Q_EMIT listChanged();
}

QString BackupsModel::lastBackup() const
{
    if (!m_status.lastSuccess)
        return hs(QStringLiteral("No backups yet"));
    return hs(QStringLiteral("Last backup: {time}"), {{QStringLiteral("time"), dateTimeText(*m_status.lastSuccess)}});
}

QString BackupsModel::failure() const
{
    if (!m_status.failure)
        return {};
    return hs(QStringLiteral("The last automatic backup failed. {reason}"),
              {{QStringLiteral("reason"), backupFailureText(m_status)}});
}

QVariantList BackupsModel::backups() const
{
    QVariantList out;
    for (const BackupEntry& entry : m_entries)
        out.append(QVariantMap{{QStringLiteral("file"), entry.file},
                               {QStringLiteral("time"), dateTimeText(entry.time)},
                               {QStringLiteral("size"), backupSizeText(entry.size)}});
    return out;
}

void BackupsModel::setPending(std::optional<QString> pending)
{
    // Two empty values count as equal, so cancelling when nothing is pending raises no signal.
    if (m_pending == pending)
        return;
    m_pending = std::move(pending);
    Q_EMIT pendingChanged();
}

void BackupsModel::backUpNow(QQuickItem* context)
{
    runAction(this, QStringLiteral("backUpNow"), [this, context] { return makeBackup(context); });
}

QCoro::Task<> BackupsModel::makeBackup(QPointer<QQuickItem> context)
{
    QPointer<BackupsModel> self(this);
    // The model and the item are passed as parameters rather than captured: the coroutine's frame
    // keeps its parameters, while captures would go with the temporary lambda.
    auto work = [](QPointer<BackupsModel> model, QPointer<QQuickItem> shown) -> QCoro::Task<> {
        auto making = model->m_host.core().backups.backupNow();
        co_await making;
        // The backup may finish after the card has been destroyed. The backup is made all the
        // same, and just the list and the message are skipped.
        if (!model)
            co_return;
        model->readList();
        showToast(shown.get(), hs(QStringLiteral("Backup made")), QStringLiteral("backup"));
    }(self, context);
    auto guarded = guard(context.get(), std::move(work));
    co_await guarded;
}

void BackupsModel::restore(QQuickItem* context, const QString& file)
{
    runAction(this, QStringLiteral("restore") + u' ' + file, [=, this] { return restoreBackup(context, file); });
}

QCoro::Task<> BackupsModel::restoreBackup(QPointer<QQuickItem> context, QString file)
{
    QPointer<BackupsModel> self(this);
    // The row's time: the file may be gone by now.
    const QString path = QFileInfo(file).absoluteFilePath();
    // Rows are matched by absolute path, so a relative path is made absolute first. Without a
    // matching row the file's own modification time is shown.
    const auto row = std::find_if(m_entries.begin(), m_entries.end(), [&](const BackupEntry& entry) { return entry.file == path; });
    const QString time = dateTimeText(row != m_entries.end() ? row->time : QFileInfo(file).lastModified());
    auto asking = confirm(context, hs(QStringLiteral("Put this backup back?")),
                          hs(QStringLiteral("Ostrel goes back to the menu, orders and settings of {time}. What changed since is "
                                            "kept in a separate backup. It happens the next time Ostrel starts."),
                             {{QStringLiteral("time"), time}}),
                          hs(QStringLiteral("Restore")), {}, true);
    // The answer is awaited before self is tested, so the test sees whether the model outlived the
    // question.
    if (!co_await asking || !self)
        co_return;
    auto work = [](QPointer<BackupsModel> model, QString chosen) -> QCoro::Task<> {
        // Checked after the confirmation, since the file can disappear while the question is open.
        // The list is read again to drop the row before the refusal goes to guard.
        if (!QFileInfo::exists(chosen)) {
            model->readList();
            throw RefusedAction(kBackupGoneText);
        }
        auto staging = model->m_host.core().backups.restore(chosen, model->m_host.staffId());
        co_await staging;
        // Reached only when the service has accepted the restore. If it throws, the pending
        // restore shown before stays.
        if (model)
            model->setPending(chosen);
    }(self, file);
    auto guarded = guard(context.get(), std::move(work));
    co_await guarded;
}

void BackupsModel::cancelRestore()
{
    // The service goes first: if it throws, the card goes on showing the restore as pending.
    m_host.core().backups.cancelRestore();
    setPending(std::nullopt);
}

void BackupsModel::openFolder()
{
    openBackupsFolder(m_host.core().backups.folderPath());
}

void BackupsModel::saveFullCopy(QQuickItem* context)
{
    runAction(this, QStringLiteral("saveFullCopy"), [=, this] { return saveCopy(context); });
}

QCoro::Task<> BackupsModel::saveCopy(QPointer<QQuickItem> context)
{
    // Running inside m_copyWork is what makes busy() true for the length of the save and gives the
    // step its progress display.
    auto saving = m_copyWork.run([this, context](WorkProgress::Steps steps) { return saveCopyWith(context, std::move(steps)); });
    auto guarded = guard(context.get(), std::move(saving));
    co_await guarded;
}

QCoro::Task<> BackupsModel::saveCopyWith(QPointer<QQuickItem> context, WorkProgress::Steps steps)
{
    steps.show(hs(QStringLiteral("Saving a full copy…")));
    auto saving = m_host.core().backups.saveFullCopy(downloadsFolder(), m_host.staffId(), steps.progress);
    // The service returns the folder it wrote, and the message shows that path with the system's
    // own separators.
    const QString folder = co_await saving;
    showToast(context.get(), hs(QStringLiteral("Full copy saved to {path}"), {{QStringLiteral("path"), QDir::toNativeSeparators(folder)}}),
              QStringLiteral("download_done"));
}

void BackupsModel::restoreFullCopy(QQuickItem* context)
{
    runAction(this, QStringLiteral("restoreFullCopy"), [=, this] { return restoreCopy(context); });
}

QCoro::Task<> BackupsModel::restoreCopy(QPointer<QQuickItem> context)
{
    // The choice and the confirmation also run inside m_copyWork, so busy() is true while those
    // dialogs are open. Guard comes later, in stageCopy(), around the restore itself.
    auto restoring = m_copyWork.run([this, context](WorkProgress::Steps steps) { return chooseCopy(context, std::move(steps)); });
    co_await restoring;
}

QCoro::Task<> BackupsModel::chooseCopy(QPointer<QQuickItem> context, WorkProgress::Steps steps)
{
    QPointer<BackupsModel> self(this);
    const QString downloads = downloadsFolder();
    // Read once and kept across the dialog, so the folder that comes back is looked up in the same
    // list the user chose from.
    const std::vector<FullCopy> copies = listFullCopies(downloads);
    QVariantList choices;
    for (const FullCopy& copy : copies)
        choices.append(QVariantMap{{QStringLiteral("folder"), copy.folder},
                                   {QStringLiteral("label"), dateTimeText(copy.madeAt) + QStringLiteral(" · ")
                                                                 + QFileInfo(copy.folder).fileName()}});
    auto choosing = openDialog(context, QStringLiteral("Ostrel.System.FullCopyChoice"),
                               {{QStringLiteral("folder"), QDir::toNativeSeparators(downloads)},
                                {QStringLiteral("copies"), choices}});
    const std::optional<QVariant> chosen = co_await choosing;
    if (!chosen || !self)
        co_return;
    // The dialog returns just the folder, which is the key that leads back to the full entry and
    // its time. A folder that is not in the list ends the action quietly.
    const auto found = std::ranges::find(copies, chosen->toString(), &FullCopy::folder);
    if (found == copies.end())
        co_return;
    auto staging = stageCopy(context, *found, std::move(steps));
    co_await staging;
}

QCoro::Task<> BackupsModel::stageCopy(QPointer<QQuickItem> context, FullCopy copy, WorkProgress::Steps steps)
{
    QPointer<BackupsModel> self(this);
    auto asking = confirm(context, hs(QStringLiteral("Put this full copy back?")),
                          hs(QStringLiteral("Ostrel goes back to the menu, photos, orders and settings of {time}. What changed "
                                            "since is kept in a separate backup. It happens the next time Ostrel starts."),
                             {{QStringLiteral("time"), dateTimeText(copy.madeAt)}}),
                          hs(QStringLiteral("Restore")), {}, true);
    if (!co_await asking || !self)
        co_return;
    // Shown only after the user agrees, so a cancelled question never announces a restore.
    steps.show(hs(QStringLiteral("Putting the full copy in place…")));
    auto work = [](QPointer<BackupsModel> model, QString folder, Progress progress) -> QCoro::Task<> {
        BackupService& backups = model->m_host.core().backups;
        auto staging = backups.restoreFullCopy(folder, model->m_host.staffId(), std::move(progress));
        co_await staging;
        if (!model)
            co_return;
        // Asked of the service instead of assuming the chosen folder is what it recorded. It is
        // read before the list and the card change, so a failure here leaves both as they were.
        std::optional<QString> pending = backups.pendingRestore();
        model->readList();
        model->setPending(std::move(pending));
    }(self, copy.folder, steps.progress);
    auto guarded = guard(context.get(), std::move(work));
    co_await guarded;
}

} // namespace ostrel
