// Recovery on files made to cost as much as possible: it ends, and its peak resident size stays
// within a bound proportional to the file and its log.
#include "host/db/recovery.h"
#include "host/db/write_ahead_log.h"

#include "backup_fixture.h"
#include "support/peak_memory.h"
#include "support/run_task.h"

#include <QtEndian>

#include <array>
#include <vector>

namespace ostrel {
namespace {

constexpr qint64 kPage = 4096;
constexpr qint64 kMebibyte = 1024 * 1024;

// The process's peak resident size is set back to its size now; what it grows to after is the
// work's own.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(refs.open(QIODevice::WriteOnly));
    refs.write("5");
}

using test::statusKib;

// Grows the peak by no more than this multiple of the input, over what the process holds.
constexpr qint64 kPerInputByte = 32;
constexpr qint64 kFixedBytes = 96 * kMebibyte;

class CraftedFilesTest : public test::BackupTest {
protected:
    void SetUp() override { QDir().mkpath(folder); }

    [[nodiscard]] static qint64 fileSize(const QString& path) { return QFileInfo(path).size(); }
    // Peak growth in bytes of running `work`.
    template <typename Work>
    static qint64 peakGrowth(Work work)
    {
        resetPeak();
        const qint64 before = statusKib("VmRSS:");
        work();
        return (statusKib("VmHWM:") - before) * 1024;
    }
};

TEST_F(CraftedFilesTest, APageWhoseCellPointersAllNameOneOverflowingCellIsDecodedOnce)
{
    makeDatabase(live, 0);
    Connection(live).execute("INSERT INTO t (x, pad) VALUES (1, zeroblob(1024 * 1024))");
    qint64 page = 0;
    Connection(live).query("SELECT rootpage FROM sqlite_master WHERE name = 't'", {}, [&](const ResultRow& r) { page = r.integer(0); });
    {
        QFile file(live);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek((page - 1) * kPage);
        QByteArray leaf = file.read(kPage);
        ASSERT_EQ(leaf[0], '\x0D');
        const quint16 cell = qFromBigEndian<quint16>(leaf.constData() + 8);
        const quint16 pointers = quint16((cell - 8) / 2);
        qToBigEndian(pointers, leaf.data() + 3);
        for (int i = 0; i < pointers; ++i)
            qToBigEndian(cell, leaf.data() + 8 + 2 * i);
        file.seek((page - 1) * kPage);
        file.write(leaf);
    }
    const qint64 input = fileSize(live);

    std::optional<Recovery> recovery;
    const qint64 growth = peakGrowth([&] { recovery = test::runTask(recoverIfDamaged(data)); });
    ASSERT_TRUE(recovery);
    EXPECT_FALSE(recovery->error);
    EXPECT_LT(growth, kPerInputByte * input + kFixedBytes) << "input " << input;
}

// The log's checksum, in big-endian words.
void addSum(std::array<quint32, 2>& sum, const char* at, qsizetype size)
{
    for (qsizetype i = 0; i < size; i += 8) {
        sum[0] += qFromBigEndian<quint32>(at + i) + sum[1];
        sum[1] += qFromBigEndian<quint32>(at + i + 4) + sum[0];
    }
}

// A log of one-frame transactions for the given pages, each frame's checksum sound; with
// `firstFails`, the first frame's checksum does not check out, so SQLite replays none.
QByteArray craftedLog(const std::vector<quint32>& pages, bool firstFails)
{
    QByteArray log(32, '\0');
    qToBigEndian<quint32>(0x377f0683, log.data());
    qToBigEndian<quint32>(3007000, log.data() + 4);
    qToBigEndian<quint32>(quint32(kPage), log.data() + 8);
    qToBigEndian<quint32>(0x1234, log.data() + 16);
    qToBigEndian<quint32>(0x5678, log.data() + 20);
    std::array<quint32, 2> sum{0, 0};
    addSum(sum, log.constData(), 24);
    qToBigEndian(sum[0], log.data() + 24);
    qToBigEndian(sum[1], log.data() + 28);
    const QByteArray image(kPage, '\x0D');
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QByteArray frame(24, '\0');
        qToBigEndian<quint32>(pages[i], frame.data());
        qToBigEndian<quint32>(1, frame.data() + 4);
        frame.replace(8, 8, log.mid(16, 8));
        addSum(sum, frame.constData(), 8);
        addSum(sum, image.constData(), image.size());
        const bool fails = firstFails && i == 0;
        qToBigEndian<quint32>(fails ? ~sum[0] : sum[0], frame.data() + 16);
        qToBigEndian<quint32>(sum[1], frame.data() + 20);
        if (fails)
            sum[0] = ~sum[0];
        log += frame + image;
    }
    return log;
}

TEST_F(CraftedFilesTest, ALogOfSoundFramesWithRisingPageNumbersGrowsTheFileByItsFramesAtMost)
{
    constexpr int kFrames = 1000;
    makeDatabase(live, 20);
    const QString wal = dir.filePath("crafted-wal");
    // Half just past the file's end, which the log may reach; half far past it, which it cannot.
    const auto filePages = quint32(fileSize(live) / kPage);
    std::vector<quint32> pages;
    for (int i = 0; i < kFrames; ++i)
        pages.push_back(i % 2 ? quint32((i + 1) * kFrames) : filePages + quint32(i) + 1);
    touch(wal, craftedLog(pages, true));
    EXPECT_EQ(readLogFrames(wal).whole, kFrames - 1);
    const qint64 input = fileSize(live) + fileSize(wal);

    std::int64_t taken = -1;
    const qint64 growth = peakGrowth([&] { taken = takeRowsFromLog(live, wal, live); });
    EXPECT_EQ(taken, 0);
    EXPECT_LT(growth, kPerInputByte * input + kFixedBytes) << "input " << input;
}

TEST_F(CraftedFilesTest, AFrameForPageZeroEndsWhatIsReplayedAsInSQLite)
{
    const QString wal = dir.filePath("crafted-wal");
    touch(wal, craftedLog({1, 0, 2}, false));
    const LogFrames frames = readLogFrames(wal);
    EXPECT_EQ(frames.written, 3);
    EXPECT_EQ(frames.replayed, 1);
}

} // namespace
} // namespace ostrel
