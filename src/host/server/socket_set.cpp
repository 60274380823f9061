// The kitchen screens' and music players' open sockets and the loop that answers them.
#include "host/server/socket_set.h"

#include "core/async/task.h"

#include <algorithm>

namespace ostrel {
namespace {

QCoro::Task<> sendOn(std::weak_ptr<PhoneLink> link, Envelope envelope)
{
    if (const auto open = link.lock())
        open->add(QString::fromStdString(envelope.encode()));
    co_return;
}

} // namespace

EnvelopeSender replyOn(std::weak_ptr<PhoneLink> link)
{
    return [link](Envelope envelope) { return sendOn(link, std::move(envelope)); };
}

SocketSet::SocketSet(QString label, EnvelopeHandler handler, std::function<void()> changed)
    : m_label(std::move(label)), m_handler(std::move(handler)), m_changed(std::move(changed))
{
}

void SocketSet::add(std::shared_ptr<PhoneLink> link)
{
    const PhoneLink* key = link.get();
    m_entries.push_back({link, {}});
    if (m_changed)
        m_changed();
    // The link is held by the set alone, not by its own listener.
    std::weak_ptr<PhoneLink> weak = link;
    auto listening = link->stream().listen(
        [this, weak](const LinkMessage& message) { spawn(answer(message, m_label, replyOn(weak), m_handler)); },
        [this, key](std::exception_ptr) { forget(key); }, [this, key] { forget(key); });
    // A socket that had already ended has left the set again.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [key](const Entry& e) { return e.link.get() == key; });
    if (entry != m_entries.end())
        entry->listening = std::move(listening);
}

std::vector<std::shared_ptr<PhoneLink>> SocketSet::links() const
{
    std::vector<std::shared_ptr<PhoneLink>> out;
    out.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        out.push_back(e.link);
    return out;
}

void SocketSet::forget(const PhoneLink* link)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [link](const Entry& e) { return e.link.get() == link; });
    if (entry == m_entries.end())
        return;
    // Kept to the end of this call: its listener is the one calling.
    const Entry gone = std::move(*entry);
    m_entries.erase(entry);
    if (m_changed)
        m_changed();
}

QCoro::Task<> SocketSet::closeAll()
{
    std::vector<Entry> closing = std::exchange(m_entries, {});
    if (!closing.empty() && m_changed)
        m_changed();
    for (const Entry& e : closing) {
        auto closed = e.link->close();
        co_await closed;
    }
}

void sendToEach(const std::vector<std::shared_ptr<PhoneLink>>& links, const QByteArray& text)
{
    for (const auto& link : links)
        link->addUtf8(text);
}

} // namespace ostrel
