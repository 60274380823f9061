#pragma once

#include "core/async/progress.h"
#include "host/db/backup_files.h"
#include "platform/data_folder.h"
#include "platform/free_space.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <vector>

namespace ostrel {

class AppDatabase;

// A folder with the database, every photo and "copy.json", for moving the restaurant's data to
// another computer or keeping it apart.

// A full copy found on disk.
struct FullCopy {
    QString folder;
    QDateTime madeAt;

    friend bool operator==(const FullCopy&, const FullCopy&) = default;
};

// Room kept free beyond the bytes a full copy writes.
inline constexpr qint64 kFullCopyMarginBytes = 104'857'600;
inline constexpr const char* kNotAFullCopyText = "This is not an Ostrel full copy";

// Saves a new full copy folder in `target` and gives its path. A half-written copy is removed.
// Reports the database and each photo as they are written.
QCoro::Task<QString> saveFullCopy(AppDatabase& db, QString target, QString data = dataDirectory(),
                                  FreeSpace freeSpace = freeDiskBytes, Progress progress = {});
// The complete full copies directly in the folder, newest first.
[[nodiscard]] std::vector<FullCopy> listFullCopies(const QString& folder);
// Copies the photos the data folder lacks and stages the copy's database to be put back at the
// next start; gives the number of photos copied. Reports the database and each photo as they
// are copied.
QCoro::Task<int> requestFullRestore(QString folder, QString data = dataDirectory(),
                                    FreeSpace freeSpace = freeDiskBytes, Progress progress = {});

} // namespace ostrel
