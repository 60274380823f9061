#pragma once

#include "core/async/stream.h"
#include "host/services/backup/backup_status.h"
#include "host/ui/kit/work_progress.h"
#include "host/ui/system/system_rules.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class HostProviders;
struct FullCopy;

// The backups card: the backup service's status, the newest backups, the pending restore and the
// full copies. The service does the work and checks the acting member; this asks and shows.
class BackupsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lastBackup READ lastBackup NOTIFY statusChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY statusChanged)
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY listChanged)
    Q_PROPERTY(QString listError READ listError NOTIFY listChanged)
    Q_PROPERTY(QVariantList backups READ backups NOTIFY listChanged)
    Q_PROPERTY(ostrel::WorkProgress* copyWork READ copyWork CONSTANT)

public:
    explicit BackupsModel(QObject* parent = nullptr);
    BackupsModel(HostProviders& host, QObject* parent);

    // "Last backup: {time}" or "No backups yet".
    [[nodiscard]] QString lastBackup() const;
    // The failure notice's text, empty without a failure.
    [[nodiscard]] QString failure() const;
    [[nodiscard]] bool pending() const { return m_pending.has_value(); }
    [[nodiscard]] const std::optional<QString>& pendingRestore() const { return m_pending; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString listError() const { return m_listError; }
    [[nodiscard]] const std::vector<BackupEntry>& entries() const { return m_entries; }
    // Each: file, time, size.
    [[nodiscard]] QVariantList backups() const;
    // A full copy is being saved or put back; the two never run together.
    [[nodiscard]] bool busy() const { return m_copyWork.running(); }
    [[nodiscard]] WorkProgress* copyWork() { return &m_copyWork; }

    Q_INVOKABLE void backUpNow(QQuickItem* context);
    Q_INVOKABLE void restore(QQuickItem* context, const QString& file);
    // A failure is left to the uncaught-error handling.
    Q_INVOKABLE void cancelRestore();
    Q_INVOKABLE void openFolder();
    Q_INVOKABLE void saveFullCopy(QQuickItem* context);
    Q_INVOKABLE void restoreFullCopy(QQuickItem* context);

    // The steps behind the buttons, for tests to await.
    QCoro::Task<> makeBackup(QPointer<QQuickItem> context);
    QCoro::Task<> restoreBackup(QPointer<QQuickItem> context, QString file);
    QCoro::Task<> saveCopy(QPointer<QQuickItem> context);
    QCoro::Task<> restoreCopy(QPointer<QQuickItem> context);
    void readList();

Q_SIGNALS:
    void statusChanged();
    void pendingChanged();
    void listChanged();

private:
    void follow();
    void readPending();
    void setPending(std::optional<QString> pending);
    QCoro::Task<> saveCopyWith(QPointer<QQuickItem> context, WorkProgress::Steps steps);
    QCoro::Task<> chooseCopy(QPointer<QQuickItem> context, WorkProgress::Steps steps);
    QCoro::Task<> stageCopy(QPointer<QQuickItem> context, FullCopy copy, WorkProgress::Steps steps);

    HostProviders& m_host;
    BackupStatus m_status;
    Subscription m_statusWatch;
    std::optional<QString> m_pending;
    bool m_loading = true;
    QString m_listError;
    std::vector<BackupEntry> m_entries;
    WorkProgress m_copyWork;
};

// Creates the backups folder when it is missing and shows it in the file manager.
void openBackupsFolder(const QString& folder);

} // namespace ostrel
