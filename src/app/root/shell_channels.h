#pragma once

#include "host/ui/kit/full_screen.h"
#include "platform/audio/audio_output.h"
#include "platform/shell/method_channel.h"

#include <memory>

namespace ostrel {

// Full screen asked of the program's window over the "ostrel/window" channel.
class ShellWindowChannel final : public WindowChannel {
public:
    explicit ShellWindowChannel(std::weak_ptr<MethodChannel> channel) : m_channel(std::move(channel)) {}
    QCoro::Task<std::optional<bool>> setFullScreen(bool on) override;

private:
    std::weak_ptr<MethodChannel> m_channel;
};

// The speakers of the program's "ostrel/audio" channel. Once the window has gone, nothing opens
// and the status is empty.
class ShellAudioOutput final : public AudioOutput {
public:
    // Serves the program's "ended" calls on the channel while it lives.
    explicit ShellAudioOutput(std::weak_ptr<MethodChannel> channel);
    ~ShellAudioOutput() override;

    QCoro::Task<bool> open(QString path) override;
    QCoro::Task<bool> play() override;
    QCoro::Task<bool> pause() override;
    QCoro::Task<> stop() override;
    QCoro::Task<bool> seek(std::chrono::milliseconds position) override;
    QCoro::Task<> setVolume(int volume) override;
    QCoro::Task<AudioStatus> status() override;
    Stream<std::monostate> ended() override { return m_ended.stream(); }

private:
    // The reply's value; null when the channel is gone or the method unknown to it.
    QCoro::Task<QVariant> call(QString method, QVariant argument = {});
    // Whether the reply is true; false for any other reply.
    QCoro::Task<bool> ask(QString method, QVariant argument = {});

    std::weak_ptr<MethodChannel> m_channel;
    StreamController<std::monostate> m_ended;
};

} // namespace ostrel
