#pragma once

#include "core/async/stream.h"
#include "core/json.h"
#include "core/protocol.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <variant>

namespace ostrel {

// The refusal of a request that could not be saved because the host's disk is full.
inline constexpr const char* kDiskFullRefusal = "disk_full";

// One incoming WebSocket message: text, or anything else as bytes.
using LinkMessage = std::variant<QString, QByteArray>;

// The connection to one phone as the guest protocol sees it.
class PhoneLink {
public:
    virtual ~PhoneLink() = default;
    // The incoming messages, in order; the stream ends when the connection does.
    [[nodiscard]] virtual Stream<LinkMessage> stream() = 0;
    // Sends one text frame.
    virtual void add(QString text) = 0;
    // Sends one text frame given as UTF-8, which a socket sends as it stands.
    virtual void addUtf8(const QByteArray& text) { add(QString::fromUtf8(text)); }
    // Sends one text frame that stands whole for any sent the same way before it; a socket
    // replaces one still waiting unsent rather than queue both.
    virtual void addLatest(const QByteArray& text) { addUtf8(text); }
    // Completes when the connection is closed.
    virtual QCoro::Task<> close() = 0;
};

// The largest text message handled, in UTF-16 code units.
inline constexpr qsizetype kMaxMessageUnits = 65536;

using EnvelopeSender = std::function<QCoro::Task<>(Envelope)>;
using EnvelopeHandler = std::function<QCoro::Task<Json>(Envelope)>;

// Reads one message, runs the handler on it and sends back its "ack" or "error" frame.
// Undecodable and oversized messages get no reply; `label` names the socket in diagnostics.
QCoro::Task<> answer(LinkMessage message, QString label, EnvelopeSender send, EnvelopeHandler handler);

} // namespace ostrel
