#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/protocol.h"
#include "../http_client.h"

namespace ostrel::test {

// One client frame as a browser sends it: masked, the length in its shortest form unless
// `extended` forces the 8-byte form.
inline QByteArray clientFrame(std::uint8_t first, const QByteArray& payload, bool extended = false)
{
    QByteArray out;
    out += char(first);
    const auto n = std::uint64_t(payload.size());
    if (n < 126 && !extended) {
        out += char(0x80 | n);
    } else if (n <= 0xffff && !extended) {
        out += char(0x80 | 126);
        out += char(n >> 8);
        out += char(n & 0xff);
    } else {
        out += char(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            out += char((n >> shift) & 0xff);
    }
    const char mask[4] = {0x12, 0x34, 0x56, 0x78};
    out.append(mask, 4);
    for (qsizetype i = 0; i < payload.size(); ++i)
        out += char(payload[i] ^ mask[i % 4]);
    return out;
}

inline constexpr std::uint8_t kFinalText = 0x81;
inline constexpr std::uint8_t kPong = 0x8a;

// One frame from the server, unmasked.
struct ServerFrame {
    int opcode = 0;
    QByteArray payload;
};

// The first whole frame of the bytes read so far, taken off them; none while it is incomplete.
inline std::optional<ServerFrame> takeFrame(QByteArray& b)
{
    if (b.size() < 2)
        return std::nullopt;
    const int code = b[1] & 0x7f;
    qsizetype at = 2;
    std::uint64_t length = std::uint64_t(code);
    if (code >= 126) {
        const int bytes = code == 126 ? 2 : 8;
        if (b.size() < 2 + bytes)
            return std::nullopt;
        length = 0;
        for (int i = 0; i < bytes; ++i)
            length = length * 256 + std::uint8_t(b[2 + i]);
        at += bytes;
    }
    if (std::uint64_t(b.size()) < std::uint64_t(at) + length)
        return std::nullopt;
    ServerFrame frame{b[0] & 0x0f, b.mid(at, qsizetype(length))};
    b.remove(0, at + qsizetype(length));
    return frame;
}

// A WebSocket client of its own over a raw socket: sends bytes as the test cuts them and reads
// the server's frames, answering nothing by itself.
class RawWebSocket {
public:
    using Frame = ServerFrame;

    RawWebSocket(quint16 port, const QByteArray& target) : client(port)
    {
        client.send("GET " + target + " HTTP/1.1\r\nHost: h\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
                    "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
        const auto reply = client.next();
        status = reply ? reply->status : 0;
    }

    void send(const QByteArray& bytes) { client.send(bytes); }

    // The next frame from the server; none once it has closed or nothing came within the limit.
    std::optional<Frame> next(std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        std::optional<Frame> frame;
        runUntil(
            [&] {
                client.buffer += client.socket.readAll();
                if (!frame)
                    frame = take();
                return frame.has_value() || client.socket.state() == QAbstractSocket::UnconnectedState;
            },
            limit);
        return frame;
    }

    RawClient client;
    int status = 0;

private:
    std::optional<Frame> take() { return takeFrame(client.buffer); }
};

// A browser-like client: Qt's own WebSocket, which answers pings and closes by itself.
class WsClient {
public:
    explicit WsClient(quint16 port, const QByteArray& target)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) { received.push_back(text); });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(QString::fromLatin1(target))));
        runUntil([this] { return socket.state() == QAbstractSocket::ConnectedState || socket.state() == QAbstractSocket::UnconnectedState; });
    }

    [[nodiscard]] bool open() const { return socket.state() == QAbstractSocket::ConnectedState; }
    bool closedWithin(std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        return runUntil([this] { return socket.state() == QAbstractSocket::UnconnectedState; }, limit);
    }

    // The next text frame decoded as an envelope; none when nothing came.
    std::optional<Envelope> next(std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        runUntil([this] { return read < received.size() || socket.state() == QAbstractSocket::UnconnectedState; }, limit);
        if (read >= received.size())
            return std::nullopt;
        return Envelope::decode(utf8(received[read++]));
    }
    // The next frame of that type, skipping others.
    std::optional<Envelope> nextOf(const char* type)
    {
        while (auto e = next())
            if (e->type == QLatin1String(type))
                return e;
        return std::nullopt;
    }

    // Sends one envelope; gives its id.
    QString send(const char* type, Json payload = Json::object())
    {
        const Envelope e{.type = QString::fromLatin1(type), .payload = std::move(payload)};
        socket.sendTextMessage(QString::fromStdString(e.encode()));
        return e.id;
    }
    // The reply to an envelope sent now.
    std::optional<Envelope> ask(const char* type, Json payload = Json::object())
    {
        const QString id = send(type, std::move(payload));
        while (auto e = next())
            if (e->payload.value("ref", std::string()) == utf8(id))
                return e;
        return std::nullopt;
    }

    QWebSocket socket;
    std::vector<QString> received;
    std::size_t read = 0;
};

} // namespace ostrel::test
