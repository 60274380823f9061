#pragma once

#include "platform/audio/audio_output.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <chrono>
#include <cstdint>
#include <memory>

namespace ostrel {

// The speakers through Qt Multimedia: a media player whose sound goes to the default device.
class MediaAudioOutput final : public AudioOutput {
public:
    static constexpr int kDefaultVolume = 800;
    // A file whose loading says nothing for this long counts as not opened.
    static constexpr std::chrono::seconds kOpenTimeout{15};

    MediaAudioOutput();
    ~MediaAudioOutput() override;

    QCoro::Task<bool> open(QString path) override;
    QCoro::Task<bool> play() override;
    QCoro::Task<bool> pause() override;
    QCoro::Task<> stop() override;
    QCoro::Task<bool> seek(std::chrono::milliseconds position) override;
    QCoro::Task<> setVolume(int volume) override;
    QCoro::Task<AudioStatus> status() override;
    Stream<std::monostate> ended() override { return m_ended.stream(); }

private:
    // Before the player, which must let go of it first.
    QAudioOutput m_speakers;
    // The player of the file held; none when none is.
    std::unique_ptr<QMediaPlayer> m_player;
    StreamController<std::monostate> m_ended;
    // Raised by every open and stop, so an open still waiting learns that it was replaced.
    std::uint64_t m_generation = 0;
};

} // namespace ostrel
