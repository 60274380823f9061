#pragma once

#include "core/json.h"
#include "core/protocol.h"
#include "host/server/answer_loop.h"

#include <QStringList>

#include <stdexcept>
#include <vector>

namespace ostrel::test {

// A phone's link held in memory: the frames the host sends are kept, and the test speaks for
// the phone. Sending on a closed link fails, as a broken socket does.
class MemoryPhoneLink : public PhoneLink {
public:
    Stream<LinkMessage> stream() override { return m_incoming.stream(); }
    void add(QString text) override
    {
        if (closed)
            throw std::runtime_error("link closed");
        sent.push_back(text);
    }
    QCoro::Task<> close() override
    {
        closed = true;
        m_incoming.close();
        co_return;
    }

    // The phone sends one frame; its id is returned.
    QString send(const QString& type, Json payload = Json::object())
    {
        const Envelope frame{.type = type, .payload = std::move(payload)};
        m_incoming.add(fromUtf8(frame.encode()));
        return frame.id;
    }
    void sendRaw(LinkMessage message) { m_incoming.add(message); }
    // The phone goes away without a close from the host.
    void drop() { m_incoming.close(); }

    [[nodiscard]] std::vector<Json> frames() const
    {
        std::vector<Json> out;
        for (const QString& text : sent)
            out.push_back(parseJson(utf8(text)));
        return out;
    }
    [[nodiscard]] QStringList types() const
    {
        QStringList out;
        for (const Json& f : frames())
            out.push_back(fromUtf8(f["type"].get<std::string>()));
        return out;
    }
    // The frames of one type, in order.
    [[nodiscard]] std::vector<Json> framesOf(const char* type) const
    {
        std::vector<Json> out;
        for (Json& f : frames())
            if (f["type"] == type)
                out.push_back(std::move(f));
        return out;
    }
    // The reply to the frame with this id; null when none came.
    [[nodiscard]] Json replyTo(const QString& id) const
    {
        for (const Json& f : frames())
            if (f["payload"].is_object() && f["payload"].value("ref", "") == utf8(id))
                return f;
        return nullptr;
    }
    void clear() { sent.clear(); }

    std::vector<QString> sent;
    bool closed = false;

private:
    StreamController<LinkMessage> m_incoming;
};

} // namespace ostrel::test
