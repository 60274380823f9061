/*
 * Runs the file helpers on real files in a temporary folder and checks what a crash or a full disk
 * must not spoil: a target is replaced whole, a failed append leaves no trace, and errors keep
 * their system code. A spy on sync calls shows the order in which files and folders reach the
 * disk, which the file contents alone can't show.
 */
#include "platform/durable_files.h"

#include "support/file_size_limit.h"
#include "support/sync_spy.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

namespace ostrel {
namespace {

class DurableFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    [[nodiscard]] QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A file that can't be opened reads as empty, so compare with non-empty bytes where its
    // existence matters.
    [[nodiscard]] static QByteArray content(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(DurableFilesTest, CopyWholeReplacesTheTargetKeepsTheTimeAndLeavesNoPart)
{
    writeFlushed(path("source"), "new bytes");
    QFile source(path("source"));
    ASSERT_TRUE(source.open(QIODevice::ReadWrite));
    // The 123 milliseconds would reveal a copy that keeps only whole seconds.
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1700000000).addMSecs(123);
    ASSERT_TRUE(source.setFileTime(stamp, QFileDevice::FileModificationTime));
    source.close();
    // The old content is longer than the new, so an overwrite without truncation would leave a
    // tail behind.
    writeFlushed(path("target"), "old bytes that are longer");

    EXPECT_EQ(copyWhole(path("source"), path("target")), path("target"));
    EXPECT_EQ(content(path("target")), "new bytes");
    EXPECT_EQ(QFileInfo(path("target")).lastModified(), stamp);
    EXPECT_FALSE(QFileInfo::exists(path("target.part")));
}

TEST_F(DurableFilesTest, WritesReplaceInOneRename)
{
    writeReplacing(path("photo"), "first");
    // A file written in place would show the new bytes through a handle opened before.
    QFile before(path("photo"));
    // This handle stays bound to the old file after the rename, so it still reads "first".
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    writeReplacing(path("photo"), "second");
    EXPECT_EQ(before.readAll(), "first");
    EXPECT_EQ(content(path("photo")), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"photo"});
}

// The file must be synced before its folder: a name that reached the disk first could point to
// missing bytes after a power cut.
TEST_F(DurableFilesTest, ANewOrRemovedNameIsFlushedWithItsFolderAfterTheFile)
{
    QDir().mkpath(path("other"));
    writeFlushed(path("source"), "bytes");
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    struct Case {
        const char* step;
        std::function<void()> run;
        QStringList lastSynced;
    };
    // The order of the cases matters: the rename moves the copy made by copyWhole, and the removal
    // deletes the marker made by writeFlushed. A rename across folders ends with the new folder,
    // then the old one.
    const Case cases[] = {
        {"writeReplacing", [&] { writeReplacing(path("photo"), "jpeg"); }, {folder + "/photo.part", folder}},
        {"copyWhole", [&] { copyWhole(path("source"), path("copy")); }, {folder + "/copy.part", folder}},
        {"writeFlushed", [&] { writeFlushed(path("marker"), "m"); }, {folder + "/marker", folder}},
        {"appendFlushed", [&] { appendFlushed(path("log"), "entry"); }, {folder + "/log", folder}},
        {"renameReplacing", [&] { renameReplacing(path("copy"), path("other/moved")); }, {folder + "/other", folder}},
        {"removeIfExists", [&] { removeIfExists(path("marker")); }, {folder}},
    };
    for (const Case& c : cases) {
        const test::SyncSpy spy;
        c.run();
        // Only the tail of the list is compared, so a step may sync other things earlier. The spy
        // is made anew for each case.
        EXPECT_EQ(spy.synced().mid(spy.synced().size() - c.lastSynced.size()), c.lastSynced) << c.step;
    }
}

TEST_F(DurableFilesTest, AnAppendThatFailsHalfWayIsTakenBackWhole)
{
    writeFlushed(path("log"), "first\n");
    {
        // A file size limit makes the write stop part way, as a full disk does.
        const test::FileSizeLimit limit(10);
        // "first\n" takes 6 of the 10 bytes, so only 4 bytes of this entry fit before the write
        // fails. They must be gone again, or the next append would follow a torn entry.
        EXPECT_THROW(appendFlushed(path("log"), "an entry longer than the room left"),
                     std::filesystem::filesystem_error);
    }
    appendFlushed(path("log"), "second\n");
    EXPECT_EQ(content(path("log")), "first\nsecond\n");
}

TEST_F(DurableFilesTest, FailuresCarryTheSystemErrorCode)
{
    try {
        copyWhole(path("missing"), path("target"));
        FAIL() << "no error";
    } catch (const std::filesystem::filesystem_error& e) {
        EXPECT_EQ(e.code().value(), ENOENT);
    }
    try {
        flushFile(path("missing"));
        FAIL() << "no error";
    } catch (const std::filesystem::filesystem_error& e) {
        EXPECT_EQ(e.code().value(), ENOENT);
    }
    // A missing file already is the wanted result of a removal, so it is no error here.
    EXPECT_NO_THROW(removeIfExists(path("missing")));
}

} // namespace
} // namespace ostrel
