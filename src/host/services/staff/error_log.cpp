// The error log file and the process-wide reporter.
#include "host/services/staff/error_log.h"

#include "core/async/error_hook.h"
#include "platform/durable_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace ostrel {
namespace {

// Holds the one log of the process, null until open() fills it. The static inside the function is
// created on first use, so it does not depend on the order in which other globals are initialised.
std::unique_ptr<ErrorLog>& slot()
{
    static std::unique_ptr<ErrorLog> log;
    return log;
}

// One entry is a line with the time, two spaces and the error, then the stack trace and a blank
// line that parts it from the next entry.
QString entryText(const QDateTime& time, const QString& error, const QString& stackTrace)
{
    // QDateTime keeps milliseconds only, so the microsecond digits are always zero and omitted.
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("  ") + error +
           QLatin1Char('\n') + stackTrace + QStringLiteral("\n\n");
}

// Each entry is on the disk before the next is written: the log matters most when the
// computer is about to fail.
void appendEntry(const QString& path, const QByteArray& entry)
{
    try {
        makeFolder(QFileInfo(path).absolutePath());
        appendFlushed(path, entry);
        QFile file(path);
        // A file of exactly 512,000 bytes is left alone; one byte more and it is cut to its last
        // 256,000. Cutting to half leaves room for many entries before the next rewrite.
        if (file.size() <= ErrorLog::kMaxBytes || !file.open(QIODevice::ReadOnly))
            return;
        // The cut counts bytes, so the oldest kept entry may begin in the middle, even inside a
        // UTF-8 character; read() copes with that by replacing malformed bytes.
        const QByteArray tail = file.readAll().right(ErrorLog::kKeptBytes);
        // Closed before the file is replaced, since Windows does not normally let an open file be
        // replaced.
        file.close();
        writeReplacing(path, tail);
    } catch (const std::exception&) {
    }
}

} // namespace

ErrorLog::ErrorLog(QString filePath) : m_filePath(std::move(filePath)) {}

ErrorLog& ErrorLog::open(const QString& folder)
{
    // A second call destroys the earlier log, so a reference or pointer obtained before it must
    // not be used afterwards.
    slot() = std::make_unique<ErrorLog>(QDir(folder).filePath(QStringLiteral("errors.log")));
    return *slot();
}

ErrorLog* ErrorLog::instance()
{
    return slot().get();
}

void ErrorLog::report(const QString& error, const QString& stackTrace)
{
    // The returned task is dropped on purpose: a QCoro task runs without being awaited, and the
    // caller does not wait for the disk.
    if (auto* log = instance())
        log->record(error, stackTrace);
}

QCoro::Task<> ErrorLog::record(QString error, QString stackTrace)
{
    const QByteArray entry = entryText(QDateTime::currentDateTime(), error, stackTrace).toUtf8();
    if (m_echo) {
        std::fwrite(entry.constData(), 1, static_cast<std::size_t>(entry.size()), stderr);
        std::fflush(stderr);
    }
    // The job holds copies of the path and the entry and does not reach back into this object from
    // the worker.
    auto write = m_chain->run([path = m_filePath, entry] { appendEntry(path, entry); });
    co_await write;
}

QString ErrorLog::read() const
{
    QFile file(m_filePath);
    if (!file.exists())
        return {};
    // A file that exists but cannot be opened throws, so that it is not mistaken for an empty log.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + file.fileName().toStdString());
    return QString::fromUtf8(file.readAll());
}

QCoro::Task<> ErrorLog::clear()
{
    // Runs on the same chain as the entries, so one queued earlier cannot turn up in the file
    // after it was emptied. A missing file counts as empty already.
    auto emptying = m_chain->run([path = m_filePath] {
        QFile file(path);
        if (file.exists() && !file.resize(0))
            throw std::runtime_error("Cannot empty " + path.toStdString() + ": " + file.errorString().toStdString());
    });
    co_await emptying;
}

void routeUncaughtErrorsToLog()
{
    // The log is looked up at each error, so this may be called before open(); errors until then
    // are dropped. Only the message is passed on, without a stack trace.
    setErrorReporter([](std::exception_ptr error) { ErrorLog::report(errorMessage(error)); });
}

} // namespace ostrel
