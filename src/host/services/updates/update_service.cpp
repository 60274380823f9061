// The update check, the verified installer download and the installer's start.
#include "host/services/updates/update_service.h"

#include "core/build_config.h"
#include "core/json.h"
#include "platform/installer.h"
#include "platform/system_proxy.h"

#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

#include <cmath>
#include <limits>
#include <memory>

namespace ostrel {
namespace {

// The earlier product's site, which signed releases before the rename.
const char* const kEarlierMakerSite = "dorvane.app";
constexpr int kOk = 200;
constexpr qint64 kFeedReadBuffer = 64 * 1024;

// An absent optional field gives 0, which download takes as an unknown size. A value that is not a
// number is an error even in an optional field.
std::int64_t wholeNumber(const JsonFields& fields, const char* key, bool required)
{
    const Json* value = fields.find(key);
    if (!value) {
        if (required)
            throw JsonFormatError(std::string("The update feed has no \"") + key + "\"");
        return 0;
    }
    if (!value->is_number())
        throw JsonFormatError(std::string("The update feed's \"") + key + "\" is not a number");
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    // A number with a fraction is cut towards zero: 12.9 gives 12. The clamp must come before the
    // cast, because converting a double outside the 64-bit range is undefined. The limit lies just
    // under the largest value, about 9.22e18, so 1e30 becomes 9.2e18.
    const double number = std::trunc(value->get<double>());
    constexpr double kLimit = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(number, -kLimit, kLimit));
}

// Aborts the reply when it is too slow: first the response head must come, then either the whole
// body within one limit (no chunk restarts it, so a trickle cannot last for ever) or each chunk
// within a limit of its own.
class Watchdog {
public:
    enum class Body { Whole, PerChunk };

    // One timer serves both phases: it starts with the limit for the head, and metaDataChanged
    // restarts it with the limit for the body. Create it after the request, so that it is
    // destroyed first, while the reply still exists.
    Watchdog(QNetworkReply& reply, std::chrono::milliseconds beforeHead, std::chrono::milliseconds body, Body kind)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &reply, [this, &reply] {
            // Set before the abort, which can finish the reply and resume the waiting caller; that
            // caller reads the flag to tell a time-out from other failures.
            m_expired = true;
            reply.abort();
        });
        QObject::connect(&reply, &QNetworkReply::metaDataChanged, &m_timer, [this, body] { m_timer.start(body); });
        if (kind == Body::PerChunk)
            QObject::connect(&reply, &QNetworkReply::readyRead, &m_timer, [this, body] { m_timer.start(body); });
        m_timer.start(beforeHead);
    }

    [[nodiscard]] bool expired() const { return m_expired; }

private:
    QTimer m_timer;
    bool m_expired = false;
};

// Starts a GET through the user's proxy; the client goes with the reply.
struct Request {
    // Declared before the reply because members are destroyed in reverse order, and the reply must
    // go before its manager.
    std::unique_ptr<QNetworkAccessManager> client = std::make_unique<QNetworkAccessManager>();
    std::unique_ptr<QNetworkReply> reply;

    Request(const QUrl& url, bool noCache)
    {
        // The proxy has to be set before get starts the request.
        SystemProxy::apply(*client, url);
        QNetworkRequest request(url);
        if (noCache)
            request.setRawHeader("cache-control", "no-cache");
        reply.reset(client->get(request));
    }
    ~Request()
    {
        // Drops any open connection at once on every way out.
        if (reply && reply->isRunning())
            reply->abort();
    }

    [[nodiscard]] int status() const { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    [[nodiscard]] bool hasStatus() const { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(); }

    // After the reply finished: a time-out or a transport failure, unless a status arrived.
    void failUnlessAnswered(const Watchdog& watchdog) const
    {
        // Tested first, because the watchdog's abort also leaves an error on the reply. It counts
        // even when a status came, since the body was cut short.
        if (watchdog.expired())
            throw NetworkTimeout();
        if (!hasStatus())
            throw NetworkError(reply->errorString().toStdString());
    }
};

} // namespace

HttpError::HttpError(int code) : std::runtime_error("HTTP " + std::to_string(code)), status(code) {}

InstallerUnavailable::InstallerUnavailable(int code)
    : std::runtime_error("The installer is not available (HTTP " + std::to_string(code) + ")"), status(code)
{
}

bool isTrustedInstaller(const QUrl& url)
{
    if (url.scheme() != QStringLiteral("https"))
        return false;
    const QString host = url.host();
    // The dot before the domain ties the match to a whole label: for example.com,
    // files.example.com passes and notexample.com does not.
    for (const char* site : {kMakerSite, kEarlierMakerSite}) {
        const QString domain = QString::fromLatin1(site);
        if (host == domain || host.endsWith(u'.' + domain))
            return true;
    }
    return false;
}

// The version becomes part of the installer's file name, so path separators must not pass:
// "1.4.2-beta" is accepted, "1.4/2" and an empty text are not.
bool isSafeVersion(const QString& version)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-Za-z._-]{1,40}$"));
    return form.match(version).hasMatch();
}

// The hash is put in lower case because download compares it with toHex, which writes lower-case
// digits.
AppUpdate readUpdateFeed(const QByteArray& body)
{
    const Json json = parseJson(body.toStdString());
    const JsonFields fields(json, "update feed");
    AppUpdate update;
    update.version = fields.requiredText("version");
    update.build = wholeNumber(fields, "build", true);
    update.url = fields.requiredText("url");
    update.sha256 = fields.requiredText("sha256").toLower();
    update.size = wholeNumber(fields, "size", false);
    return update;
}

QUrl UpdateService::defaultFeed()
{
    return QUrl(QStringLiteral("https://") + QString::fromLatin1(kMakerSite) + QStringLiteral("/version.json"));
}

QString UpdateService::downloadFolder()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("ostrel_update"));
}

// `timeout` limits the wait for the head of either request and for the whole feed body;
// `chunkTimeout` limits each wait within the installer's body.
UpdateService::UpdateService(QUrl feed, std::int64_t currentBuild, TrustTest trusted, std::chrono::milliseconds timeout,
                             std::chrono::milliseconds chunkTimeout)
    : m_feed(std::move(feed)), m_currentBuild(currentBuild), m_trusted(std::move(trusted)), m_timeout(timeout),
      m_chunkTimeout(chunkTimeout)
{
}

// Network, status, size and format failures throw. A readable feed that offers nothing suitable
// gives none.
QCoro::Task<std::optional<AppUpdate>> UpdateService::check() const
{
    Request request(m_feed, true);
    const Watchdog watchdog(*request.reply, m_timeout, m_timeout, Watchdog::Body::Whole);
    // The body is taken as it comes and the reply ends once it passes the limit; the small read
    // buffer keeps the network layer from gathering more meanwhile.
    QNetworkReply& reply = *request.reply;
    reply.setReadBufferSize(kFeedReadBuffer);
    QByteArray body;
    bool tooLarge = false;
    const auto take = [&] {
        if (tooLarge)
            return;
        // Without a Content-Length this is 0, and only the bytes received decide.
        const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
        // Reads at most one byte past the limit, enough to show an excess: with a limit of 1000
        // and 990 held it asks for 11, and 1001 is too large.
        body += reply.read(kMaxFeedBytes + 1 - body.size());
        if (length > kMaxFeedBytes || body.size() > kMaxFeedBytes) {
            tooLarge = true;
            body.clear();
            // Not from inside the reply's own signal: its end resumes this check, which
            // deletes it.
            QMetaObject::invokeMethod(&reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    };
    // Lets a declared length over the limit end the reply before the body is gathered.
    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &reply, take);
    QObject::connect(&reply, &QNetworkReply::readyRead, &reply, take);
    auto finishing = qCoro(request.reply.get()).waitForFinished();
    co_await finishing;
    request.failUnlessAnswered(watchdog);
    if (request.status() != kOk)
        throw HttpError(request.status());
    // Picks up what was still buffered at the end; after an abort for size it returns at once.
    take();
    if (tooLarge)
        throw FeedTooLarge();

    // Bad bytes do not make decode throw, so the decoder has to be asked for errors afterwards.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        throw JsonFormatError("The update feed is not UTF-8 text");
    const AppUpdate update = readUpdateFeed(text.toUtf8());
    // Only a higher build is offered: at build 120, a feed with 120 gives none and one with 121
    // goes on.
    if (!isSafeVersion(update.version) || !m_trusted(QUrl(update.url)) || update.build <= m_currentBuild)
        co_return std::nullopt;
    co_return update;
}

QCoro::Task<QString> UpdateService::download(AppUpdate update, Progress progress) const
{
    if (!isSafeVersion(update.version))
        throw std::invalid_argument("Unsafe version name");
    const QString folder = downloadFolder();
    // Earlier downloads are cleared first, so the folder must hold nothing else worth keeping.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        throw InstallerNotSaved("Cannot create " + folder.toStdString());
    const QString path = QDir(folder).filePath(QStringLiteral("Ostrel-Setup-") + update.version + QStringLiteral(".exe"));

    Request request(QUrl(update.url), false);
    const Watchdog watchdog(*request.reply, m_timeout, m_chunkTimeout, Watchdog::Body::PerChunk);
    // The file is opened only once the server has said the installer is there, so a refusal
    // leaves nothing in the folder.
    QFile file(path);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    qint64 received = 0;
    std::optional<QString> writeError;
    QNetworkReply& reply = *request.reply;
    QObject::connect(&reply, &QNetworkReply::readyRead, &reply, [&] {
        if (request.status() != kOk || writeError)
            return;
        const QByteArray chunk = reply.readAll();
        // The flush brings a full disk to light at the chunk that met it.
        if ((!file.isOpen() && !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) || file.write(chunk) != chunk.size()
            || !file.flush()) {
            // The text is kept before the abort, and it is tested ahead of failUnlessAnswered, so
            // the caller hears of the disk and not of the aborted reply.
            writeError = file.errorString();
            reply.abort();
            return;
        }
        digest.addData(chunk);
        received += chunk.size();
        const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
        // The server's length goes before the feed's size; with neither, no progress is reported.
        // 30 MB of 120 MB gives 0.25, and the clamp holds a longer body at 1.
        const qint64 expected = length > 0 ? length : update.size;
        if (expected > 0 && progress)
            progress(std::clamp(static_cast<double>(received) / static_cast<double>(expected), 0.0, 1.0));
    });
    auto finishing = qCoro(request.reply.get()).waitForFinished();
    co_await finishing;
    file.close();
    if (writeError)
        throw InstallerNotSaved("Cannot write " + path.toStdString() + ": " + writeError->toStdString());
    request.failUnlessAnswered(watchdog);
    if (request.status() != kOk)
        throw InstallerUnavailable(request.status());
    // Status 200 came with the head; a connection lost during the body shows only here.
    if (reply.error() != QNetworkReply::NoError)
        throw NetworkError(reply.errorString().toStdString());
    // An empty body brings no chunk and so opens no file. One is created here, and the hash
    // decides on it as on a full one.
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        throw InstallerNotSaved("Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    file.close();
    // The digest grew with the chunks, so the file is not read again. On a mismatch it is removed,
    // so it cannot be started later.
    if (QString::fromLatin1(digest.result().toHex()) != update.sha256) {
        QFile::remove(path);
        throw DamagedInstaller();
    }
    co_return path;
}

// The switches are those of Inno Setup: no wizard pages, no opening prompt, no cancelling,
// programs that hold needed files are closed, and the computer is not restarted.
std::optional<QString> UpdateService::install(const QString& file) const
{
    return startInstaller(file, {QStringLiteral("/SILENT"), QStringLiteral("/SP-"), QStringLiteral("/NOCANCEL"),
                                 QStringLiteral("/CLOSEAPPLICATIONS"), QStringLiteral("/NORESTART")});
}

} // namespace ostrel
