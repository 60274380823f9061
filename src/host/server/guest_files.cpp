// Guest web files from the resources: content types, versions, ETags and links in pages.
#include "host/server/guest_files.h"

#include "host/services/staff/error_log.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <map>

namespace ostrel {
namespace {

// A requested name is checked, loaded through the reader given to GuestFiles and kept in memory
// with its ETag and version, both cut from one SHA-1 of the content. Pages first have a version
// added to their quoted "/g/" links. When a request's "v" equals the file's version the answer may
// be cached for a year; otherwise the browser has to ask again and may get a 304.
constexpr qsizetype kFingerprintLength = 20;
constexpr qsizetype kVersionLength = 10;

const QRegularExpression& namePattern()
{
    // Lower case and exactly one dot: "menu.js" passes, "Menu.js" and "app.min.js" do not.
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_-]+\\.[a-z0-9]+$"));
    return pattern;
}

QByteArray contentType(const QString& name)
{
    static const std::map<QString, QByteArray> types{
        {QStringLiteral("html"), "text/html; charset=utf-8"},
        {QStringLiteral("js"), "text/javascript; charset=utf-8"},
        {QStringLiteral("css"), "text/css; charset=utf-8"},
        {QStringLiteral("svg"), "image/svg+xml"},
        {QStringLiteral("png"), "image/png"},
    };
    // Without a dot lastIndexOf gives -1 and the whole name is looked up, so "html" gets a type
    // here; serve then turns it down by the name pattern.
    const auto found = types.find(name.mid(name.lastIndexOf(u'.') + 1));
    return found == types.end() ? QByteArray() : found->second;
}

} // namespace

std::optional<QByteArray> readBundledGuestFile(const QString& name)
{
    QFile file(QStringLiteral(":/assets/guest/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QByteArray fingerprint(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(kFingerprintLength);
}

QByteArray etagOf(const QByteArray& bytes)
{
    // The quotes are part of the ETag, and matchesEtag compares them too.
    return '"' + fingerprint(bytes) + '"';
}

bool matchesEtag(const QByteArray& ifNoneMatch, const QByteArray& etag)
{
    for (const QByteArray& part : ifNoneMatch.split(',')) {
        QByteArray tag = part.trimmed();
        if (tag.startsWith("W/"))
            tag = tag.mid(2);
        if (tag == etag)
            return true;
    }
    return false;
}

GuestFiles::GuestFiles(GuestFileReader read) : m_read(std::move(read)) {}

HttpResponse GuestFiles::serve(const QString& name, const HttpRequest& request)
{
    // The name pattern also keeps out "/", "\", "..", NUL and percent escapes.
    const QByteArray type = contentType(name);
    // Both checks come before load, so a refused name does not reach the reader, the error log or
    // the cache.
    if (type.isEmpty() || !namePattern().match(name).hasMatch())
        return HttpResponse::empty(404);
    const auto file = load(name);
    if (!file)
        return HttpResponse::empty(404);
    // Only the current version may be kept for good, since its link changes with the content. An
    // old or missing "v" still gets the file, but with "no-cache".
    const bool current = request.queryValue(QStringLiteral("v")) == QString::fromLatin1(file->version);
    HttpResponse response{200,
                          {{"content-type", type},
                           {"etag", file->etag},
                           {"cache-control", current ? kImmutable : "no-cache"}},
                          {}};
    if (matchesEtag(request.header("if-none-match"), file->etag))
        response.status = 304;
    else
        response.body = file->bytes;
    return response;
}

std::optional<GuestFiles::File> GuestFiles::load(const QString& name)
{
    // Only successful loads are kept; a file that cannot be read is tried and reported again on
    // the next request.
    if (const auto known = m_files.constFind(name); known != m_files.constEnd())
        return *known;
    auto bytes = readLogged(name);
    if (!bytes)
        return std::nullopt;
    // The links are versioned before the fingerprint is taken, so a page's ETag also changes when
    // only a script it links to has changed.
    if (name.endsWith(QStringLiteral(".html")))
        bytes = versioned(*bytes);
    const QByteArray print = fingerprint(*bytes);
    File file{*bytes, '"' + print + '"', print.left(kVersionLength), contentType(name)};
    m_files.insert(name, file);
    return file;
}

std::optional<QByteArray> GuestFiles::readLogged(const QString& name)
{
    auto bytes = m_read(name);
    if (!bytes)
        ErrorLog::report(QStringLiteral("Guest page file %1 could not be read: not in the program's files").arg(name));
    return bytes;
}

QByteArray GuestFiles::versioned(const QByteArray& page)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when the result becomes a QString, so hasError has a meaning only
    // after this line.
    const QString text = decode(page);
    if (decode.hasError())
        throw FormatError("Unexpected extension byte or invalid UTF-8 in the guest page");

    // The back reference demands the same quote at both ends, right after the name, so a link that
    // already carries a query is left as it stands.
    static const QRegularExpression link(QStringLiteral("([\"'])/g/([a-z0-9_-]+\\.[a-z0-9]+)\\1"));
    QHash<QString, QString> versions;
    QString out;
    qsizetype copied = 0;
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString name = match.captured(2);
        // A file linked several times is read once per page. An empty version records a failed
        // read, so that it is not repeated or reported again for this page.
        if (!versions.contains(name)) {
            const auto linked = readLogged(name);
            versions.insert(name, linked ? QString::fromLatin1(fingerprint(*linked).left(kVersionLength)) : QString());
        }
        const QString& version = versions[name];
        // copied does not move here, so the unchanged link goes out with the next stretch of text.
        if (version.isEmpty())
            continue;
        const QString quote = match.captured(1);
        // The text since the last rewritten link goes first, then the new link: "/g/menu.js"
        // becomes "/g/menu.js?v=" and ten hex digits, in the same quotes.
        out += QStringView(text).mid(copied, match.capturedStart() - copied);
        out += quote + QStringLiteral("/g/") + name + QStringLiteral("?v=") + version + quote;
        copied = match.capturedEnd();
    }
    out += QStringView(text).mid(copied);
    return out.toUtf8();
}

} // namespace ostrel
