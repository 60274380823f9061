#pragma once

#include "core/async/stream.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <variant>

namespace ostrel {

// What the output says of the file it holds; zeros and false when it holds none.
struct AudioStatus {
    std::chrono::milliseconds length{0};
    bool playing = false;
    std::chrono::milliseconds position{0};

    friend bool operator==(const AudioStatus&, const AudioStatus&) = default;
};

// This computer's speakers: one audio file at a time, kept open until the next open or stop.
class AudioOutput {
public:
    static constexpr int kMaxVolume = 1000;

    virtual ~AudioOutput() = default;

    // Closes the file held before; true once the new one is ready to play.
    [[nodiscard]] virtual QCoro::Task<bool> open(QString path) = 0;
    // Play, pause and seek answer whether the command was carried out.
    virtual QCoro::Task<bool> play() = 0;
    virtual QCoro::Task<bool> pause() = 0;
    // Closes the file held.
    virtual QCoro::Task<> stop() = 0;
    // Keeps playing when it was playing.
    virtual QCoro::Task<bool> seek(std::chrono::milliseconds position) = 0;
    // 0 to kMaxVolume; kept for the files opened later.
    virtual QCoro::Task<> setVolume(int volume) = 0;
    [[nodiscard]] virtual QCoro::Task<AudioStatus> status() = 0;
    // An event each time the file held played to its end.
    [[nodiscard]] virtual Stream<std::monostate> ended() = 0;
};

} // namespace ostrel
