#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QTcpSocket;

namespace ostrel {

using HttpHeaders = std::vector<std::pair<QByteArray, QByteArray>>;

// One parsed request. Header names are lower-cased; the path keeps its percent escapes.
struct HttpRequest {
    QByteArray method;
    QByteArray path;
    QByteArray query;
    HttpHeaders headers;
    QByteArray body;
    QHostAddress peer;

    // The first header of that (lower-case) name; empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray& name) const;
    // The decoded query parameter; none when absent.
    [[nodiscard]] std::optional<QString> queryValue(const QString& name) const;
    [[nodiscard]] QString queryText(const QString& name) const { return queryValue(name).value_or(QString()); }
};

// Bytes of a file sent as an answer's body, read from disk as the socket drains.
struct FileBody {
    QString path;
    qint64 offset = 0;
    qint64 length = 0;
};

// One answer. A `content-length` is added when the answer is written.
struct HttpResponse {
    // A constructor rather than aggregate initialization: GCC 12 leaves members that a brace
    // list omits uninitialized in a coroutine's co_return.
    HttpResponse() = default;
    HttpResponse(int status, HttpHeaders headers, QByteArray body = {}, std::optional<FileBody> file = {})
        : status(status), headers(std::move(headers)), body(std::move(body)), file(std::move(file))
    {
    }

    int status = 200;
    HttpHeaders headers;
    QByteArray body;
    // In place of `body`.
    std::optional<FileBody> file;
    // Set when the answer takes the connection over (a WebSocket): called, in place of writing
    // the answer, with the socket and the bytes read past the request. The HTTP layer keeps the
    // socket until it disconnects and reads nothing more from it.
    std::function<void(QTcpSocket& socket, QByteArray early)> takeOver;

    [[nodiscard]] QByteArray header(const QByteArray& name) const;
    void setHeader(const QByteArray& name, const QByteArray& value);

    [[nodiscard]] static HttpResponse text(int status, const QByteArray& body);
    [[nodiscard]] static HttpResponse empty(int status);
};

} // namespace ostrel
