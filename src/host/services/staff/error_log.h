#pragma once

#include "core/async/serial_worker.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace ostrel {

// The plain-text file of errors the host met ("errors.log"), for restaurants to send when
// asking for help. Writes run one after another off the event loop; a failed write is lost
// silently, because there is nowhere left to report it.
class ErrorLog {
public:
    static constexpr qint64 kMaxBytes = 512'000;
    static constexpr qint64 kKeptBytes = 256'000;

    explicit ErrorLog(QString filePath);

    // Makes the process's log for "errors.log" in the given folder; neither creates nor reads it.
    static ErrorLog& open(const QString& folder);
    // Records an entry when the log is open; before that it does nothing.
    static void report(const QString& error, const QString& stackTrace = {});
    [[nodiscard]] static ErrorLog* instance();

    // The entry's time is taken now; the write runs in its turn.
    QCoro::Task<> record(QString error, QString stackTrace = {});
    // The whole file, malformed UTF-8 replaced; empty when there is no file.
    [[nodiscard]] QString read() const;
    // Empties the file after the pending writes; a failure reaches the caller.
    QCoro::Task<> clear();

    [[nodiscard]] const QString& filePath() const { return m_filePath; }
    // Developer tools also see each entry on standard error as it is recorded.
    void echoToStandardError() { m_echo = true; }

private:
    QString m_filePath;
    bool m_echo = false;
    std::unique_ptr<SerialWorker> m_chain = std::make_unique<SerialWorker>();
};

// Sends the errors nobody awaits (detached tasks, timer callbacks) to the error log.
void routeUncaughtErrorsToLog();

} // namespace ostrel
