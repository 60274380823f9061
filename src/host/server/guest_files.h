#pragma once

#include "host/server/http_message.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace ostrel {

// Input that cannot be read (a guest page that is not UTF-8); answered 400.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one guest web file by name; none when it cannot be read.
using GuestFileReader = std::function<std::optional<QByteArray>(const QString& name)>;

// The guest web files of the program's resources, under "assets/guest/".
[[nodiscard]] std::optional<QByteArray> readBundledGuestFile(const QString& name);

// The first 20 hex digits of the bytes' SHA-1.
[[nodiscard]] QByteArray fingerprint(const QByteArray& bytes);
[[nodiscard]] QByteArray etagOf(const QByteArray& bytes);
// Whether an If-None-Match value names the ETag (weak forms included).
[[nodiscard]] bool matchesEtag(const QByteArray& ifNoneMatch, const QByteArray& etag);

// The guest pages, scripts, styles and pictures, with versions added to the links in pages.
class GuestFiles {
public:
    static constexpr const char* kImmutable = "public, max-age=31536000, immutable";

    explicit GuestFiles(GuestFileReader read);

    // The answer for a file name taken from the request or fixed by a page route.
    [[nodiscard]] HttpResponse serve(const QString& name, const HttpRequest& request);

private:
    struct File {
        QByteArray bytes;
        QByteArray etag;
        QByteArray version;
        QByteArray type;
    };
    // The file with versions in its links when it is a page; none when it cannot be read.
    [[nodiscard]] std::optional<File> load(const QString& name);
    [[nodiscard]] std::optional<QByteArray> readLogged(const QString& name);
    [[nodiscard]] QByteArray versioned(const QByteArray& page);

    GuestFileReader m_read;
    // The bundle does not change while the program runs.
    QHash<QString, File> m_files;
};

} // namespace ostrel
