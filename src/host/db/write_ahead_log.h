#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace ostrel {

// The frames of a write-ahead log: those up to the last commit written under its header's
// salts, and those SQLite replays when it opens the database, the ones up to the last commit
// that every frame before it checks out for.
struct LogFrames {
    std::int64_t written = 0;
    std::int64_t replayed = 0;
    // Of the frames past those replayed, the ones of whole transactions, whose rows can be read.
    std::int64_t whole = 0;
};
[[nodiscard]] LogFrames readLogFrames(const QString& wal);

// The pages of a log as they stand after its whole transactions: those SQLite replays, then
// those past them up to their commit frame whose every frame carries the header's salts and
// checks out against the checksum stored in the frame before it.
struct LoggedPages {
    // The newest image of each page those transactions wrote.
    std::map<std::uint32_t, QByteArray> images;
    // The pages that the whole transactions past those replayed wrote.
    std::set<std::uint32_t> unreplayed;
};
[[nodiscard]] LoggedPages loggedPages(const QString& wal);

// Before the database is first opened after a stop that left a log: when the log holds frames
// that opening would drop, the database and its log are copied into the backups folder as a
// damaged copy; how many frames would be dropped, and the copy of the log. None when nothing
// would be dropped.
struct UnreadLog {
    std::int64_t frames = 0;
    // Of those, the frames of whole transactions, whose rows can be taken back.
    std::int64_t whole = 0;
    QString copy;
    // The copy of the database the log was written for.
    QString database;
};
[[nodiscard]] std::optional<UnreadLog> keepUnreadLog(const QString& data);

// Once the database `into` is sound: adds the rows that the table pages of the log's unreplayed
// whole transactions hold and it lacks, and gives a row it has the values those pages hold when
// its table's b-tree reaches them, since they are newer. Every page of the whole transactions
// is laid over `original`, the file the log was written for, which `into` may have replaced
// after a recovery, so that pages a replayed transaction added to a b-tree are reached; only
// the pages of the unreplayed ones are decoded. How many were added.
std::int64_t takeRowsFromLog(const QString& original, const QString& wal, const QString& into);

} // namespace ostrel
