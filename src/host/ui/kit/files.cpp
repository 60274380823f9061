// Files saved for the user, folders shown to them, and print feedback.
#include "host/ui/kit/files.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/guard.h"
#include "platform/data_folder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ostrel {

namespace {

// Saves and prints for the user, and says so in a toast once the work is done. The two public
// actions each wrap a private coroutine in guard, which reports its failure, so their callers see
// a normal end either way. An exception in the private coroutine skips the toast.
QCoro::Task<> writeCsv(QPointer<QObject> context, QString fileName, CsvRows rows)
{
    const QByteArray bytes = csvText(rows, listSeparator()).toUtf8();
    const QString path = writeBesideLockedFile(madeDownloadsFolder(), fileName, bytes);
    showToast(context, hs(QStringLiteral("Saved to {path}"), {{"path", path}}), QStringLiteral("download_done"));
    // Makes this a coroutine, so an exception above is kept in the task until guard awaits it.
    co_return;
}

QCoro::Task<> printAndConfirm(QPointer<QObject> context, std::function<QCoro::Task<>()> action)
{
    auto printing = action();
    co_await printing;
    showToast(context, hs(QStringLiteral("Sent to the printer")), QStringLiteral("print"));
}

} // namespace

QString downloadsFolder()
{
    return downloadsDirectory();
}

QString madeDownloadsFolder()
{
    const QString folder = downloadsDirectory();
    const QFileInfo info(folder);
    // mkdir makes one level only and its result is not checked, so the folder returned may still
    // be missing.
    if (!info.isDir() && QFileInfo(info.absolutePath()).isDir())
        QDir().mkdir(folder);
    return folder;
}

void openWithWindows(const QString& target)
{
    // A path such as C:\Reports must not be parsed as a link, or its drive letter would be taken
    // for a scheme.
    const QUrl url = QFileInfo(target).isAbsolute() ? QUrl::fromLocalFile(target) : QUrl(target);
    QDesktopServices::openUrl(url);
}

QCoro::Task<> exportCsv(QPointer<QObject> context, QString fileName, CsvRows rows)
{
    auto guarding = guard(context, writeCsv(context, std::move(fileName), std::move(rows)));
    co_await guarding;
}

QCoro::Task<> printWithFeedback(QPointer<QObject> context, std::function<QCoro::Task<>()> action)
{
    auto guarding = guard(context, printAndConfirm(context, std::move(action)));
    co_await guarding;
}

} // namespace ostrel
