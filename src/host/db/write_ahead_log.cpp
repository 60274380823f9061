// Telling which frames of a write-ahead log SQLite will drop, as the log's format defines them,
// and taking back the rows of the whole transactions among them.
#include "host/db/write_ahead_log.h"

#include "host/db/backup_files.h"
#include "host/db/page_salvage.h"
#include "host/db/salvage_visits.h"
#include "host/db/sql/sql_value.h"
#include "platform/durable_files.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <set>
#include <vector>

namespace ostrel {
namespace {

constexpr qsizetype kLogHeaderSize = 32;
constexpr qsizetype kFrameHeaderSize = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682;

[[nodiscard]] std::uint32_t bigEndian(const char* at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(at);
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// The log's running checksum over `size` bytes (a multiple of 8), in the byte order its magic names.
void addChecksum(std::array<std::uint32_t, 2>& sum, const char* at, qsizetype size, bool bigEndianWords)
{
    const auto word = [&](qsizetype i) {
        return bigEndianWords ? qFromBigEndian<std::uint32_t>(at + i) : qFromLittleEndian<std::uint32_t>(at + i);
    };
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
        sum[0] += word(i) + sum[1];
        sum[1] += word(i + 4) + sum[0];
    }
}

// One frame of a log: its page, whether it ends a transaction, whether it carries the header's
// salts, whether its checksum follows from the one before it as stored, and whether the whole
// chain up to it checks out, as SQLite demands.
struct Frame {
    std::uint32_t page = 0;
    bool commit = false;
    bool salted = false;
    bool sound = false;
    bool chained = false;
    QByteArray image;
};

[[nodiscard]] std::vector<Frame> framesOf(const QString& wal)
{
    QFile file(wal);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kLogHeaderSize || (bigEndian(bytes.constData()) & ~1U) != kLogMagic)
        return {};
    const bool bigEndianWords = bigEndian(bytes.constData()) & 1U;
    const qsizetype pageSize = bigEndian(bytes.constData() + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return {};
    const char* header = bytes.constData();
    std::array<std::uint32_t, 2> chain{0, 0};
    addChecksum(chain, header, 24, bigEndianWords);
    bool chained = chain[0] == bigEndian(header + 24) && chain[1] == bigEndian(header + 28);
    // The checksum stored in the header, then in each frame: the next frame's starting point.
    std::array<std::uint32_t, 2> stored{bigEndian(header + 24), bigEndian(header + 28)};
    std::vector<Frame> frames;
    const qsizetype frameSize = kFrameHeaderSize + pageSize;
    for (qsizetype at = kLogHeaderSize; at + frameSize <= bytes.size(); at += frameSize) {
        const char* data = bytes.constData() + at;
        Frame frame;
        frame.page = bigEndian(data);
        frame.commit = bigEndian(data + 4) != 0;
        frame.salted = bigEndian(data + 8) == bigEndian(header + 16) && bigEndian(data + 12) == bigEndian(header + 20);
        std::array<std::uint32_t, 2> sum = stored;
        addChecksum(sum, data, 8, bigEndianWords);
        addChecksum(sum, data + kFrameHeaderSize, pageSize, bigEndianWords);
        const std::array<std::uint32_t, 2> own{bigEndian(data + 16), bigEndian(data + 20)};
        // SQLite stops at a frame for page 0, as at one that does not check out.
        frame.sound = frame.salted && frame.page != 0 && sum == own;
        chained = chained && frame.sound;
        frame.chained = chained;
        frame.image = QByteArray(data + kFrameHeaderSize, pageSize);
        stored = own;
        frames.push_back(std::move(frame));
    }
    return frames;
}

} // namespace

LogFrames readLogFrames(const QString& wal)
{
    LogFrames counted;
    const std::vector<Frame> frames = framesOf(wal);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Frames after the last commit belong to a transaction that never finished.
        if (frames[i].salted && frames[i].commit)
            counted.written = static_cast<std::int64_t>(i) + 1;
        if (frames[i].chained && frames[i].commit)
            counted.replayed = static_cast<std::int64_t>(i) + 1;
    }
    std::int64_t transaction = 0;
    bool whole = true;
    for (auto i = static_cast<std::size_t>(counted.replayed); i < static_cast<std::size_t>(counted.written); ++i) {
        ++transaction;
        whole = whole && frames[i].sound;
        if (!frames[i].commit)
            continue;
        counted.whole += whole ? transaction : 0;
        transaction = 0;
        whole = true;
    }
    return counted;
}

LoggedPages loggedPages(const QString& wal)
{
    const std::vector<Frame> frames = framesOf(wal);
    const auto replayed = static_cast<std::size_t>(readLogFrames(wal).replayed);
    LoggedPages pages;
    std::map<std::uint32_t, QByteArray> transaction;
    bool whole = true;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        whole = whole && (i < replayed || frames[i].sound);
        transaction[frames[i].page] = frames[i].image;
        if (!frames[i].commit)
            continue;
        if (whole) {
            for (auto& [page, image] : transaction) {
                if (i >= replayed)
                    pages.unreplayed.insert(page);
                pages.images[page] = std::move(image);
            }
        }
        transaction.clear();
        whole = true;
    }
    return pages;
}

std::optional<UnreadLog> keepUnreadLog(const QString& data)
{
    const QString live = liveDatabase(data);
    const QString wal = companionsOf(live)[1];
    if (!QFile::exists(live) || !QFile::exists(wal))
        return std::nullopt;
    const LogFrames frames = readLogFrames(wal);
    if (frames.written <= frames.replayed)
        return std::nullopt;
    const QString folder = backupFolder(data);
    makeFolder(folder);
    const QString copy = damagedCopyName(folder);
    copyWhole(wal, copy + QStringLiteral("-wal"));
    copyWhole(live, copy);
    return UnreadLog{frames.written - frames.replayed, frames.whole, copy + QStringLiteral("-wal"), copy};
}

std::int64_t takeRowsFromLog(const QString& original, const QString& wal, const QString& into)
{
    const LoggedPages logged = loggedPages(wal);
    if (logged.unreplayed.empty())
        return 0;
    const std::optional<PageFile> pages = PageFile::open(original, logged.images);
    if (!pages)
        return 0;
    const std::map<std::string, std::uint32_t> roots = rootsInPages(*pages, SchemaPages::tree);
    Connection db(into, Connection::OpenMode::existingOnly);
    std::vector<TableShape> tables;
    db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", {},
             [&](const ResultRow& row) {
                 if (roots.contains(std::string(row.utf8(0))))
                     tables.push_back(TableShape{std::string(row.utf8(0)), {}});
             });
    for (TableShape& table : tables)
        table = shapeOf(db, table.name);
    // A row of the log whose parent came back from neither is dropped with the transaction that
    // wrote its parent: a line without its order shows nowhere.
    const auto unlinked = [&] {
        std::set<std::pair<std::string, std::int64_t>> rows;
        db.query("SELECT \"table\", rowid FROM pragma_foreign_key_check WHERE rowid IS NOT NULL", {},
                 [&](const ResultRow& row) { rows.emplace(std::string(row.utf8(0)), row.integer(1)); });
        return rows;
    };
    std::int64_t taken = 0;
    db.transaction([&] {
        const auto before = unlinked();
        // A row the file holds as it was before a later whole transaction changed it, a visit
        // paid and closed say, takes its values from the page of the table that holds it now;
        // before any row is added, so that a visit closed there leaves its table free.
        for (const auto& [table, records] : rowsInPages(*pages, roots, tables, Unreached::skip, &logged.unreplayed))
            taken += updatePageRows(db, table, records);
        for (const auto& [table, records] : rowsInPages(*pages, roots, tables, pages->headerSound() ? Unreached::matchByShape : Unreached::skip, &logged.unreplayed)) {
            if (table != "visits" || !hasVisits(db)) {
                taken += addPageRows(db, table, records);
                continue;
            }
            // A visit the log opened where the file still holds one open is kept, closed.
            db.execute("CREATE TEMP TABLE salvage_log_visits AS SELECT * FROM main.visits WHERE 0");
            addPageRows(db, "salvage_log_visits", records);
            db.execute("UPDATE temp.salvage_log_visits SET id = rowid");
            taken += addVisitsFrom(db, "temp", "salvage_log_visits");
            db.execute("DROP TABLE temp.salvage_log_visits");
        }
        for (const auto& [table, rowid] : unlinked()) {
            if (!before.contains({table, rowid}))
                taken -= db.execute("DELETE FROM " + quoteName(table) + " WHERE rowid = ?", {rowid}).changes;
        }
        if (hasVisits(db))
            keepOrdersOnTables(db);
    });
    return taken;
}

} // namespace ostrel
