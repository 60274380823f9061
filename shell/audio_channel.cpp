// The audio channel: the application's playback calls turned into the output's commands.
#include "audio_channel.h"

#include <QVariantMap>

#include <algorithm>

namespace ostrel {
namespace {

// Answers playback calls, named by strings, by running coroutines against one audio output. handle
// picks the branch by method name, and open, close and seek do the steps that need several output
// calls in a row. They share m_open, which gates every call to the output except opening, and
// m_volume, which is set again on each track that opens.
bool isInt32(const QVariant& value)
{
    // The type must match exactly: a double such as 2.0 or a 64-bit integer is refused, not
    // converted.
    return value.typeId() == QMetaType::Int;
}

} // namespace

QCoro::Task<MethodReply> AudioChannelHandler::handle(QString method, QVariant argument)
{
    if (method == u"open") {
        auto opening = open(std::move(argument));
        co_return MethodReply::success(co_await opening);
    }
    if (method == u"play" || method == u"pause") {
        if (!m_open)
            co_return MethodReply::success(false);
        auto sending = method == u"play" ? m_output.play() : m_output.pause();
        co_return MethodReply::success(co_await sending);
    }
    if (method == u"stop") {
        auto closing = close();
        co_await closing;
        co_return MethodReply::success(true);
    }
    if (method == u"seek") {
        auto seeking = seek(std::move(argument));
        co_return MethodReply::success(co_await seeking);
    }
    if (method == u"setVolume") {
        // The volume is kept even with no track open, and open applies it to the next one.
        setVolume(argument);
        if (m_open) {
            auto applying = m_output.setVolume(m_volume);
            co_await applying;
        }
        co_return MethodReply::success(true);
    }
    if (method == u"status") {
        AudioStatus status;
        if (m_open) {
            auto reading = m_output.status();
            status = co_await reading;
        }
        co_return MethodReply::success(QVariantMap{
            {QStringLiteral("position"), qint64(status.position.count())},
            {QStringLiteral("length"), qint64(status.length.count())},
            {QStringLiteral("playing"), status.playing},
        });
    }
    co_return MethodReply::notImplemented();
}

QCoro::Task<> AudioChannelHandler::close()
{
    if (!m_open)
        co_return;
    // Cleared before the wait, so a call that arrives while the output is stopping finds no track,
    // and a second close returns at once.
    m_open = false;
    auto stopping = m_output.stop();
    co_await stopping;
}

QCoro::Task<bool> AudioChannelHandler::open(QVariant path)
{
    // The old track ends before the argument is checked, so a call with a bad path still stops
    // playback.
    auto closing = close();
    co_await closing;
    if (path.typeId() != QMetaType::QString)
        co_return false;
    auto opening = m_output.open(path.toString());
    m_open = co_await opening;
    if (m_open) {
        auto applying = m_output.setVolume(m_volume);
        co_await applying;
    }
    co_return m_open;
}

QCoro::Task<bool> AudioChannelHandler::seek(QVariant position)
{
    if (!m_open || !isInt32(position))
        co_return false;
    auto reading = m_output.status();
    // Read before seeking, because it decides whether to play on afterwards. That happens even
    // when the seek fails, while a paused track is not started.
    const bool wasPlaying = (co_await reading).playing;
    auto seeking = m_output.seek(std::chrono::milliseconds(position.toInt()));
    const bool sought = co_await seeking;
    if (wasPlaying) {
        // Playing on is not part of the answer.
        auto playing = m_output.play();
        co_await playing;
    }
    co_return sought;
}

void AudioChannelHandler::setVolume(const QVariant& volume)
{
    // Out-of-range values are clamped, so -5 becomes 0. A value of another type leaves the volume
    // as it was.
    if (isInt32(volume))
        m_volume = std::clamp(volume.toInt(), 0, AudioOutput::kMaxVolume);
}

} // namespace ostrel
