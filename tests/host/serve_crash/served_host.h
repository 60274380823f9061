#pragma once

#include "core/json.h"
#include "host/server/http_client.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QTcpServer>

#include <chrono>
#include <map>
#include <optional>

#include "support/run_task.h"

namespace ostrel::test {

inline quint16 freeServePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::AnyIPv4, 0);
    return probe.serverPort();
}

// The dish every phone orders: the first of the menu as a phone fetches it.
inline std::int64_t firstDishId(quint16 port, const QString& tableCode)
{
    const auto reply = fetch(port, "/api/menu?table=" + tableCode.toUtf8());
    if (!reply || reply->status != 200)
        return 0;
    const Json menu = parseJson(reply->body.toStdString());
    return menu.at("items").at(0).at("id").get<std::int64_t>();
}

// Sanitizer options added for the hosts started while it lives.
class ExtraSanitizerOptions {
public:
    explicit ExtraSanitizerOptions(const char* extra) : m_options(qgetenv("ASAN_OPTIONS"))
    {
        qputenv("ASAN_OPTIONS", m_options + ':' + extra);
    }
    ~ExtraSanitizerOptions() { qputenv("ASAN_OPTIONS", m_options); }
    ExtraSanitizerOptions(const ExtraSanitizerOptions&) = delete;
    ExtraSanitizerOptions& operator=(const ExtraSanitizerOptions&) = delete;

private:
    QByteArray m_options;
};

// `ostrel-dev serve` (or `window`, the staff window with it) as its own process over the data
// home given, read from its output.
class ServedHost {
public:
    // Starts the host; `seedFile`, when not empty, fills a new data folder first.
    ServedHost(const QString& home, quint16 port, const QString& seedFile = {}, const QString& command = QStringLiteral("serve"))
        : m_port(port)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        // Both streams are read as they come, so a chatty host never blocks on a full pipe.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { m_out += m_process.readAllStandardOutput(); });
        QStringList arguments{command, QStringLiteral("--port"), QString::number(port)};
        if (!seedFile.isEmpty())
            arguments << QStringLiteral("--seed") << seedFile;
        m_process.start(QStringLiteral(OSTREL_DEV), arguments);
    }

    ~ServedHost()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

    ServedHost(const ServedHost&) = delete;
    ServedHost& operator=(const ServedHost&) = delete;

    // True once the host listens; false when it ended or took longer than the limit.
    bool listening(std::chrono::milliseconds limit = std::chrono::minutes(1))
    {
        return printed("listening on " + QByteArray::number(m_port), limit);
    }

    // True once the host has printed the line; false when it ended first or the limit passed.
    bool printed(const QByteArray& text, std::optional<std::chrono::milliseconds> limit = std::nullopt)
    {
        const QByteArray line = text + '\n';
        return runUntil([&] { return m_out.contains(line) || m_process.state() == QProcess::NotRunning; }, limit)
            && m_out.contains(line);
    }

    // A line on the host's standard input: `window`'s commands.
    void send(const QByteArray& line) { m_process.write(line + '\n'); }

    // The access code of each table by its label, as printed at start.
    [[nodiscard]] std::map<QString, QString> tableCodes() const
    {
        static const QRegularExpression tableLine(QStringLiteral(R"(^table (\S+) code (\S+)$)"), QRegularExpression::MultilineOption);
        std::map<QString, QString> codes;
        for (const auto& match : tableLine.globalMatch(QString::fromUtf8(m_out)))
            codes[match.captured(1)] = match.captured(2);
        return codes;
    }

    // The kitchen's access code, as printed at start.
    [[nodiscard]] QString kitchenCode() const
    {
        static const QRegularExpression kitchenLine(QStringLiteral(R"(^kitchen code (\S+)$)"), QRegularExpression::MultilineOption);
        return kitchenLine.match(QString::fromUtf8(m_out)).captured(1);
    }

    [[nodiscard]] qint64 pid() const { return m_process.processId(); }

    // SIGKILL: the host gets no chance to finish anything.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // SIGTERM; the exit code once the host has stopped, however long that takes, or -1 when it
    // did not exit by itself.
    int stop()
    {
        m_process.terminate();
        m_process.waitForFinished(-1);
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    // Standard output and error so far.
    [[nodiscard]] QString output() const { return QString::fromUtf8(m_out); }

private:
    QProcess m_process;
    QByteArray m_out;
    quint16 m_port;
};

} // namespace ostrel::test
