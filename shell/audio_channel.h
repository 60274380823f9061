#pragma once

#include "platform/audio/audio_output.h"
#include "platform/shell/method_channel.h"

namespace ostrel {

// The "ostrel/audio" channel: one track at a time on this computer's speakers. It keeps whether a
// track is open and the volume, which outlives tracks; playing, paused and stopped are the
// output's own. Failures become false or zero replies, never channel errors.
class AudioChannelHandler {
public:
    static constexpr int kStartVolume = 800;

    explicit AudioChannelHandler(AudioOutput& output) : m_output(output) {}

    [[nodiscard]] QCoro::Task<MethodReply> handle(QString method, QVariant argument);
    [[nodiscard]] bool trackOpen() const { return m_open; }
    [[nodiscard]] int volume() const { return m_volume; }
    // Closes the open track; for the window going away.
    QCoro::Task<> close();

private:
    QCoro::Task<bool> open(QVariant path);
    QCoro::Task<bool> seek(QVariant position);
    void setVolume(const QVariant& volume);

    AudioOutput& m_output;
    bool m_open = false;
    int m_volume = kStartVolume;
};

} // namespace ostrel
