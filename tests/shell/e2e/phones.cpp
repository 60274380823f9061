// The node script's side of the phones: one JSON line out, one answer line back.
#include "phones.h"

#include "driver.h"

#include <QJsonDocument>

namespace e2e {

namespace {

// Long enough for chromium to start and for a sanitizer build's host to answer a page.
constexpr int kAnswerWait = 120'000;

} // namespace

Phones::Phones(const QString& script, const QString& shots)
{
    m_node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_node.setWorkingDirectory(QFileInfo(script).absolutePath());
    m_node.start(QStringLiteral("node"), {script, shots});
    if (!m_node.waitForStarted())
        fail(QStringLiteral("node did not start"));
}

Phones::~Phones()
{
    if (m_node.state() == QProcess::NotRunning)
        return;
    m_node.closeWriteChannel();
    if (!m_node.waitForFinished(30'000))
        m_node.kill();
}

QJsonObject Phones::call(const QString& command, QJsonObject arguments)
{
    arguments.insert(QStringLiteral("command"), command);
    m_node.write(QJsonDocument(arguments).toJson(QJsonDocument::Compact) + '\n');
    if (!waitFor([this] { return m_node.canReadLine() || m_node.state() == QProcess::NotRunning; }, kAnswerWait) || !m_node.canReadLine())
        fail(QStringLiteral("the phones gave no answer to ") + command);
    const QString answer = QString::fromUtf8(m_node.readLine()).trimmed();
    if (!answer.startsWith(QStringLiteral("ok ")))
        fail(QStringLiteral("the phones: ") + answer);
    out() << "phones " << command << ' ' << answer.mid(3) << Qt::endl;
    return QJsonDocument::fromJson(answer.mid(3).toUtf8()).object();
}

void Phones::shot(const QString& page, const QString& name)
{
    call(QStringLiteral("shot"), {{QStringLiteral("name"), page}, {QStringLiteral("file"), name}});
    out() << "screenshot " << name << Qt::endl;
}

} // namespace e2e
