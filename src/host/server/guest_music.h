#pragma once

#include "core/async/stream.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace ostrel {

// One audio file of the music library.
struct MusicTrack {
    QString id;
    QString path;
    QString title;
    QString artist;
};

// What the guest server reads of the song service and the music library.
class GuestMusic {
public:
    virtual ~GuestMusic() = default;
    // Whether song requests are switched on.
    [[nodiscard]] virtual QCoro::Task<bool> enabled() = 0;
    // Whether music plays on this computer itself.
    [[nodiscard]] virtual bool playsHere() const = 0;
    // The music-plays-here setting now and after each change.
    [[nodiscard]] virtual Stream<bool> watchPlaysHere() = 0;
    // The library's tracks in its order.
    [[nodiscard]] virtual std::vector<MusicTrack> tracks() const = 0;
};

} // namespace ostrel
