// The text of a failed start.
#include "host/ui/root/start_error.h"

#include "core/async/error_hook.h"
#include "host/db/disk_full.h"
#include "host/db/sql/sql_error.h"
#include "host/server/ports_in_use.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/error_text.h"
#include "platform/free_space.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <system_error>

namespace ostrel {
namespace {

// Below this much room a write fails whatever SQLite calls the failure.
constexpr qint64 kNoRoomBytes = 1'048'576;

// Turns the exception of a failed start into the text for the start page. An error that may come
// from the file system is first compared with the present state of the data folder and its disk,
// because that state tells staff what to do better than an error code does. If the folder shows no
// problem, or the error is of another kind, the exception is thrown again to single out ports in
// use, and the rest get their general message.
[[nodiscard]] bool isFileError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SqlError& sqlError) {
        const int code = sqlError.primaryCode();
        return code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_IOERR || code == SQLITE_PERM
               || code == SQLITE_FULL;
    } catch (const std::system_error&) {
        // Any system error counts, whatever its code. This may be generous, because
        // folderProblem() must still find something wrong before the folder is blamed.
        return true;
    } catch (...) {
        return false;
    }
}

// The nearest folder that exists, at or above `folder`.
[[nodiscard]] QString existingAncestor(QString folder)
{
    // With only /mnt present, /mnt/usb/data becomes /mnt/usb and then /mnt. The root check ends
    // the loop, since the parent of the root is the root itself.
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

[[nodiscard]] bool onReadOnlyDisk(const QString& folder)
{
    struct statvfs disk {};
    // statvfs fails on a path that does not exist, so the nearest existing folder is asked
    // instead. A failed call counts as not read-only and leaves the decision to the later checks.
    return statvfs(QFile::encodeName(existingAncestor(folder)).constData(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0;
}

[[nodiscard]] bool mayWriteIn(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    // Really creating a file tests everything that can forbid it, not only the permission bits.
    // QTemporaryFile removes the probe again when it goes out of scope.
    return probe.open();
}

// What stands in the way of writing in the data folder, when something does.
[[nodiscard]] std::optional<QString> folderProblem(const std::exception_ptr& error, const QString& folder)
{
    const TextArgs named{{QStringLiteral("folder"), QDir::toNativeSeparators(folder)}};
    // An unknown amount of free space is replaced by the limit itself, which is not below the
    // limit, so a disk that could not be measured is not called full for that reason.
    if (isDiskFull(error) || freeDiskBytes(existingAncestor(folder)).value_or(kNoRoomBytes) < kNoRoomBytes) {
        TextArgs room = diskRoomArgs(existingAncestor(folder));
        // The room was measured at an existing ancestor, but the message must name the configured
        // folder. This relies on the folder being the first argument in the list.
        room.front().second = QDir::toNativeSeparators(folder);
        return hs(QStringLiteral("The disk is full, so Ostrel could not start. The data folder {folder} has {free} free. "
                                 "Free some space, then try again."),
                  room);
    }
    // Comes before the next two checks: on a read-only disk the folder cannot be made or written
    // either, and their advice would not help.
    if (onReadOnlyDisk(folder)) {
        return hs(QStringLiteral("Ostrel's data folder {folder} is on a disk that can only be read. Make the disk "
                                 "writable again, then try again."),
                  named);
    }
    // Must come before the write probe, which fails in a missing folder too and would wrongly
    // blame the access rights.
    if (!QFileInfo(folder).isDir()) {
        return hs(QStringLiteral("Ostrel's data folder {folder} is missing and could not be made. Connect the disk it "
                                 "is on, or create the folder, then try again."),
                  named);
    }
    if (!mayWriteIn(folder)) {
        return hs(QStringLiteral("Ostrel may not write to its data folder {folder}. Give this program write access to "
                                 "the folder, then try again."),
                  named);
    }
    return std::nullopt;
}

} // namespace

QString startErrorText(const std::exception_ptr& error, const QString& dataFolder)
{
    // When the folder turns out to be fine, the error goes on to the handlers below and is not
    // lost.
    if (isFileError(error)) {
        if (std::optional<QString> problem = folderProblem(error, dataFolder))
            return *problem;
    }
    try {
        std::rethrow_exception(error);
    } catch (const PortsInUse& taken) {
        QStringList ports;
        // Ports 80 and 443 are shown as "80, 443".
        for (const quint16 port : taken.ports)
            ports << QString::number(port);
        return hs(QStringLiteral("Another program is using the ports Ostrel needs ({ports}). It is probably another copy of "
                                 "Ostrel or another web server: close it, then try again."),
                  {{"ports", ports.join(QStringLiteral(", "))}});
    } catch (...) {
        return errorMessage(error);
    }
}

} // namespace ostrel
