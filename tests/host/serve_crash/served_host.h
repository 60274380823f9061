#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>

#include <chrono>
#include <map>

#include "support/run_task.h"

namespace ostrel::test {

// `ostrel-dev serve` as its own process over the data home given, read from its output.
class ServedHost {
public:
    // Starts the host; `seedFile`, when not empty, fills a new data folder first.
    ServedHost(const QString& home, quint16 port, const QString& seedFile = {}) : m_port(port)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        // Both streams are read as they come, so a chatty host never blocks on a full pipe.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { m_out += m_process.readAllStandardOutput(); });
        QStringList arguments{QStringLiteral("serve"), QStringLiteral("--port"), QString::number(port)};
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
        const QByteArray line = "listening on " + QByteArray::number(m_port) + '\n';
        return runUntil([&] { return m_out.contains(line) || m_process.state() == QProcess::NotRunning; }, limit)
            && m_out.contains(line);
    }

    // The access code of each table by its label, as printed at start.
    [[nodiscard]] std::map<QString, QString> tableCodes() const
    {
        static const QRegularExpression tableLine(QStringLiteral(R"(^table (\S+) code (\S+)$)"), QRegularExpression::MultilineOption);
        std::map<QString, QString> codes;
        for (const auto& match : tableLine.globalMatch(QString::fromUtf8(m_out)))
            codes[match.captured(1)] = match.captured(2);
        return codes;
    }

    // SIGKILL: the host gets no chance to finish anything.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // SIGTERM; the exit code once the host has stopped, or -1.
    int stop()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(std::chrono::milliseconds(std::chrono::minutes(1)).count()))
            return -1;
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
