// Telling which frames of a write-ahead log SQLite will drop, as the log's format defines them.
#include "host/db/write_ahead_log.h"

#include "host/db/backup_files.h"
#include "platform/durable_files.h"

#include <QFile>

#include <array>

namespace ostrel {
namespace {

constexpr qsizetype kHeaderSize = 32;
constexpr qsizetype kFrameHeaderSize = 24;
constexpr std::uint32_t kMagic = 0x377f0682;

[[nodiscard]] std::uint32_t bigEndian(const char* at)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(at);
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// The log's running checksum over `size` bytes (a multiple of 8), in the byte order its magic names.
void addChecksum(std::array<std::uint32_t, 2>& sum, const char* at, qsizetype size, bool bigEndianWords)
{
    const auto word = [&](qsizetype i) {
        const std::uint32_t value = bigEndian(at + i);
        return bigEndianWords ? value : __builtin_bswap32(value);
    };
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
        sum[0] += word(i) + sum[1];
        sum[1] += word(i + 4) + sum[0];
    }
}

} // namespace

LogFrames readLogFrames(const QString& wal)
{
    QFile file(wal);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kHeaderSize || (bigEndian(bytes.constData()) & ~1U) != kMagic)
        return {};
    const bool bigEndianWords = bigEndian(bytes.constData()) & 1U;
    const qsizetype pageSize = bigEndian(bytes.constData() + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return {};
    const char* header = bytes.constData();
    std::array<std::uint32_t, 2> sum{0, 0};
    addChecksum(sum, header, 24, bigEndianWords);
    bool chained = sum[0] == bigEndian(header + 24) && sum[1] == bigEndian(header + 28);
    LogFrames frames;
    const qsizetype frameSize = kFrameHeaderSize + pageSize;
    for (qsizetype at = kHeaderSize, index = 1; at + frameSize <= bytes.size(); at += frameSize, ++index) {
        const char* frame = bytes.constData() + at;
        const bool salted = bigEndian(frame + 8) == bigEndian(header + 16) && bigEndian(frame + 12) == bigEndian(header + 20);
        if (!salted) {
            chained = false;
            continue;
        }
        // Frames after the last commit belong to a transaction that never finished.
        if (bigEndian(frame + 4) != 0)
            frames.written = index;
        if (!chained)
            continue;
        addChecksum(sum, frame, 8, bigEndianWords);
        addChecksum(sum, frame + kFrameHeaderSize, pageSize, bigEndianWords);
        chained = sum[0] == bigEndian(frame + 16) && sum[1] == bigEndian(frame + 20);
        if (chained && bigEndian(frame + 4) != 0)
            frames.replayed = index;
    }
    return frames;
}

std::optional<std::int64_t> keepUnreadLog(const QString& data)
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
    return frames.written - frames.replayed;
}

} // namespace ostrel
