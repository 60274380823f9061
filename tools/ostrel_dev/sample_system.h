#pragma once

#include "host/ui/system/backup_banner_model.h"
#include "host/ui/system/problems_model.h"
#include "host/ui/system/update_models.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// Signs in a sample owner, makes two more backups and stages one to be put back, so the backups
// card shows its list and the pending notice.
void fillSampleSystem(HostProviders& host);

// The This computer sections' samples that need a state the host does not reach by itself.
class SampleSystem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A banner over a status whose backups fail with a disk error.
    Q_INVOKABLE [[nodiscard]] ostrel::BackupBannerModel* failingBanner() const;
    // A banner over a status whose database's disk is full.
    Q_INVOKABLE [[nodiscard]] ostrel::BackupBannerModel* fullDiskBanner() const;
    // A banner over a status whose newest backup is old, with changes since.
    Q_INVOKABLE [[nodiscard]] ostrel::BackupBannerModel* oldBanner() const;
    // The updates card with version 1.0.27 found.
    Q_INVOKABLE [[nodiscard]] ostrel::UpdatesModel* updateFound() const;
    // The problems card over a sample log of a few errors.
    Q_INVOKABLE [[nodiscard]] ostrel::ProblemsModel* problems() const;
    // The start-up notice after damaged data was salvaged with a few rows lost.
    Q_INVOKABLE [[nodiscard]] QVariantList salvageNotices() const;
};

} // namespace ostrel
