// The read-handle-reply loop that every WebSocket of the guest server runs per message.
#include "host/server/answer_loop.h"

#include "core/async/error_hook.h"
#include "host/db/disk_full.h"
#include "host/services/staff/error_log.h"

#include <QDebug>

namespace ostrel {

// One message passes the size check, the decoding and the handler, and a single reply goes back
// under the request's id. A ProtocolException from the handler keeps its own code and details,
// while any other exception is logged and answered in general terms. The parameters are taken by
// value because the coroutine may still be suspended when the caller's own objects are gone.
QCoro::Task<> answer(LinkMessage message, QString label, EnvelopeSender send, EnvelopeHandler handler)
{
    const QString* text = std::get_if<QString>(&message);
    if (!text || text->size() > kMaxMessageUnits)
        co_return;
    std::optional<Envelope> envelope;
    try {
        envelope = Envelope::decode(utf8(*text));
    } catch (const JsonFormatError&) {
        // Without a decoded envelope there is no id to answer under.
        co_return;
    }
    Envelope reply;
    try {
        auto handling = handler(*envelope);
        const Json result = co_await handling;
        reply = Envelope::ack(envelope->id, result);
    } catch (const ProtocolException& e) {
        reply = Envelope::error(envelope->id, e.code(), e.message(), e.details());
    } catch (...) {
        const QString error = errorMessage(std::current_exception());
        qWarning().noquote() << label << envelope->type + QStringLiteral(": ") + error;
        ErrorLog::report(label + u' ' + envelope->type + QStringLiteral(": ") + error);
        // Nothing was saved; the phone may try again once staff have freed some space.
        reply = isDiskFull(std::current_exception())
                    ? Envelope::error(envelope->id, QString::fromLatin1(kDiskFullRefusal),
                                      QStringLiteral("The host's disk is full"))
                    : Envelope::error(envelope->id, QStringLiteral("internal"), QStringLiteral("Server error"));
    }
    // The reply is sent after the catch blocks because C++ does not allow co_await inside a
    // handler.
    auto sending = send(std::move(reply));
    co_await sending;
}

} // namespace ostrel
