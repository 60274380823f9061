// The application's side of the program's window and audio channels.
#include "app/root/shell_channels.h"

#include <QVariantMap>

#include <algorithm>
#include <limits>

namespace ostrel {
// The answer has three outcomes: an exception when the channel is gone, nullopt when the method is
// not implemented or the reply is no bool, otherwise the bool replied. The locked pointer stays in
// the coroutine, so the channel lives until the reply arrives.
QCoro::Task<std::optional<bool>> ShellWindowChannel::setFullScreen(bool on)
{
    const auto channel = m_channel.lock();
    if (!channel)
        throw WindowChannelError("The window is gone");
    auto asking = channel->callShell(QStringLiteral("setFullScreen"), on);
    const MethodReply reply = co_await asking;
    if (!reply.implemented || reply.value.typeId() != QMetaType::Bool)
        co_return std::nullopt;
    co_return reply.value.toBool();
}

ShellAudioOutput::ShellAudioOutput(std::weak_ptr<MethodChannel> channel) : m_channel(std::move(channel))
{
    // The handler captures `this`, so it may stay on the channel only as long as this object
    // lives; the destructor takes it off.
    if (const auto audio = m_channel.lock()) {
        audio->serveApplication([this](QString method, QVariant) {
            if (method != u"ended")
                return answered(MethodReply::notImplemented());
            // Passes the end of playback on to whoever listens to the stream from ended().
            m_ended.add({});
            return answered(MethodReply::success({}));
        });
    }
}

ShellAudioOutput::~ShellAudioOutput()
{
    // An empty handler replaces the one that points at this object; without this a later "ended"
    // call would reach a destroyed object.
    if (const auto audio = m_channel.lock())
        audio->serveApplication({});
}

QCoro::Task<QVariant> ShellAudioOutput::call(QString method, QVariant argument)
{
    const auto channel = m_channel.lock();
    if (!channel)
        co_return QVariant();
    auto calling = channel->callShell(std::move(method), std::move(argument));
    const MethodReply reply = co_await calling;
    co_return reply.implemented ? reply.value : QVariant();
}

QCoro::Task<bool> ShellAudioOutput::ask(QString method, QVariant argument)
{
    auto calling = call(std::move(method), std::move(argument));
    const QVariant reply = co_await calling;
    // The type is checked first because QVariant::toBool() also converts other types, such as the
    // number 1, to true. The null reply of a lost channel therefore reads as false in open(),
    // play(), pause() and seek().
    co_return reply.typeId() == QMetaType::Bool && reply.toBool();
}

QCoro::Task<bool> ShellAudioOutput::open(QString path)
{
    return ask(QStringLiteral("open"), path);
}

QCoro::Task<bool> ShellAudioOutput::play()
{
    return ask(QStringLiteral("play"));
}

QCoro::Task<bool> ShellAudioOutput::pause()
{
    return ask(QStringLiteral("pause"));
}

QCoro::Task<> ShellAudioOutput::stop()
{
    auto stopping = call(QStringLiteral("stop"));
    co_await stopping;
}

QCoro::Task<bool> ShellAudioOutput::seek(std::chrono::milliseconds position)
{
    // The channel takes a 32-bit position; no song is near 24 days long.
    const auto ms = std::clamp<std::int64_t>(position.count(), 0, std::numeric_limits<int>::max());
    // The clamp keeps the cast in range: -5 ms is sent as 0, and anything above 2147483647 ms is
    // sent as that value.
    return ask(QStringLiteral("seek"), int(ms));
}

QCoro::Task<> ShellAudioOutput::setVolume(int volume)
{
    auto setting = call(QStringLiteral("setVolume"), volume);
    co_await setting;
}

QCoro::Task<AudioStatus> ShellAudioOutput::status()
{
    auto reading = call(QStringLiteral("status"));
    // A null reply turns into an empty map, whose missing keys read as length 0, not playing,
    // position 0.
    const QVariantMap status = (co_await reading).toMap();
    co_return AudioStatus{std::chrono::milliseconds(status.value(QStringLiteral("length")).toLongLong()),
                          status.value(QStringLiteral("playing")).toBool(),
                          std::chrono::milliseconds(status.value(QStringLiteral("position")).toLongLong())};
}

} // namespace ostrel
