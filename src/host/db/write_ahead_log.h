#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ostrel {

// The frames of a write-ahead log: those up to the last commit written under its header's
// salts, and those SQLite replays when it opens the database, the ones up to the last commit
// that every frame before it checks out for.
struct LogFrames {
    std::int64_t written = 0;
    std::int64_t replayed = 0;
};
[[nodiscard]] LogFrames readLogFrames(const QString& wal);

// Before the database is first opened after a stop that left a log: when the log holds frames
// that opening would drop, the database and its log are copied into the backups folder as a
// damaged copy, and the number of frames dropped is given; none when nothing would be dropped.
[[nodiscard]] std::optional<std::int64_t> keepUnreadLog(const QString& data);

} // namespace ostrel
