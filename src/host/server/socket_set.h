#pragma once

#include "core/async/stream.h"
#include "host/server/answer_loop.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace ostrel {

// The sender that answers on one link: the envelope's text as one frame.
[[nodiscard]] EnvelopeSender replyOn(std::weak_ptr<PhoneLink> link);

// The open sockets of one kind (kitchen screens, music players) in the order they opened. Each
// one's messages go through the answer loop to the handler; a socket leaves the set when it ends.
class SocketSet {
public:
    // `changed` is called after every add and removal.
    SocketSet(QString label, EnvelopeHandler handler, std::function<void()> changed = {});
    SocketSet(const SocketSet&) = delete;
    SocketSet& operator=(const SocketSet&) = delete;

    void add(std::shared_ptr<PhoneLink> link);
    [[nodiscard]] std::vector<std::shared_ptr<PhoneLink>> links() const;
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    // Empties the set at once, then closes each socket in turn.
    QCoro::Task<> closeAll();

private:
    struct Entry {
        std::shared_ptr<PhoneLink> link;
        Subscription listening;
    };
    void forget(const PhoneLink* link);

    QString m_label;
    EnvelopeHandler m_handler;
    std::function<void()> m_changed;
    std::vector<Entry> m_entries;
};

// Sends one UTF-8 text to each link in order.
void sendToEach(const std::vector<std::shared_ptr<PhoneLink>>& links, const QByteArray& text);

} // namespace ostrel
