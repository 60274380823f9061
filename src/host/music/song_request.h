#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

namespace ostrel {

// One song of the evening's queue: a guest's request or a house song the host picked.
struct SongRequest {
    static constexpr const char* kQueued = "queued";
    static constexpr const char* kPlaying = "playing";
    static constexpr const char* kPlayed = "played";
    static constexpr const char* kRemoved = "removed";

    std::int64_t id = 0;
    // 0 for a house song.
    std::int64_t tableId = 0;
    // The table's label when asked; "?" for a table the floor does not know; empty for a house song.
    QString table;
    QString title;
    QString artist;
    QDateTime requestedAt;
    // Phone id -> its table; the asking phone is the first voter.
    std::map<QString, std::optional<std::int64_t>> voters;
    // None for a song asked for by name.
    std::optional<QString> trackId;
    bool house = false;
    QString status = QString::fromLatin1(kQueued);
    // Set when it stops playing.
    std::optional<QDateTime> playedAt;

    // Tables among the voters; a voter without a table counts on its own.
    [[nodiscard]] int votes() const;
    // "title — artist", or the title alone.
    [[nodiscard]] QString display() const;
    [[nodiscard]] bool hasStatus(const char* name) const { return status == QLatin1String(name); }
    // The request as one phone sees it.
    [[nodiscard]] Json toJsonFor(const QString& phoneId, std::int64_t phoneTableId) const;

    friend bool operator==(const SongRequest&, const SongRequest&) = default;
};

} // namespace ostrel
