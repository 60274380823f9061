// The one-time copy of the earlier product's data folder, its note and its resumption.
#include "host/db/legacy_copy.h"

#include "host/db/backup_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

namespace ostrel {
namespace {

// Works with two data folders under one temporary directory: legacy, the source, and data, the
// target. Neither exists until a test puts a file there. How far a copy got is read from the note
// in data, which is "started", "database" or "done" in these tests.
class LegacyCopyTest : public ::testing::Test {
protected:
    // data and legacy are computed from dir, so dir has to be declared first.
    QTemporaryDir dir;
    QString data = dir.filePath("share/Ostrel/Ostrel");
    QString legacy = legacyDataDirectory(data);

    // Missing parent folders are created. Two tests use this to block a copy: a path such as
    // images/a.jpg/blocker makes a folder where a file belongs.
    static void put(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    [[nodiscard]] static QByteArray read(const QString& path)
    {
        QFile file(path);
        // "<missing>" is a text that no test writes, so a file that cannot be opened differs from
        // an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    [[nodiscard]] QByteArray note() const { return read(QDir(data).filePath(kLegacyNoteName)); }
    [[nodiscard]] QString in(const QString& folder, const char* relative) const { return QDir(folder).filePath(relative); }

    // The bytes differ from file to file, so a test can tell where a copied file came from. The
    // database is just the text "db": copying may not depend on opening it.
    void makeLegacyFolder()
    {
        put(liveDatabase(legacy), "db");
        put(liveDatabase(legacy) + "-journal", "journal");
        put(in(legacy, "images/a.jpg"), "photo a");
        put(in(legacy, "backups/menu_host-s000001-2024-01-01T10-00-00.sqlite"), "backup");
        put(in(legacy, "errors.log"), "log");
    }
};

TEST_F(LegacyCopyTest, TheEarlierFolderSitsBesideTheCompanysFolder)
{
    EXPECT_EQ(legacy, dir.filePath("share/Dorvane/Dorvane"));
}

TEST_F(LegacyCopyTest, WithoutAnEarlierFolderNothingHappens)
{
    EXPECT_FALSE(copyLegacyData(legacy, data));
    EXPECT_FALSE(QFileInfo::exists(data));
}

TEST_F(LegacyCopyTest, AHostWithItsOwnDatabaseNeverCopies)
{
    makeLegacyFolder();
    // A database without a note is the host's own. The copy is declined, and "done" is written so
    // that later starts decline as well.
    put(liveDatabase(data), "own");
    EXPECT_FALSE(copyLegacyData(legacy, data));
    EXPECT_EQ(note(), "done");
    EXPECT_EQ(read(liveDatabase(data)), "own");
    EXPECT_FALSE(QFileInfo::exists(in(data, "images/a.jpg")));
}

TEST_F(LegacyCopyTest, CopiesEverythingOnceUnderTheSamePaths)
{
    makeLegacyFolder();
    ASSERT_TRUE(copyLegacyData(legacy, data));
    EXPECT_EQ(note(), "done");
    EXPECT_EQ(read(liveDatabase(data)), "db");
    EXPECT_EQ(read(liveDatabase(data) + "-journal"), "journal");
    EXPECT_EQ(read(in(data, "images/a.jpg")), "photo a");
    EXPECT_EQ(read(in(data, "backups/menu_host-s000001-2024-01-01T10-00-00.sqlite")), "backup");
    // No half-written database may stay behind under this name.
    EXPECT_FALSE(QFileInfo::exists(liveDatabase(data) + ".copying"));
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 4)
        << "database, journal, log and note: the companion is not copied a second time";

    put(in(legacy, "images/b.jpg"), "photo b");
    EXPECT_FALSE(copyLegacyData(legacy, data)) << "done is done";
    EXPECT_FALSE(QFileInfo::exists(in(data, "images/b.jpg")));
}

TEST_F(LegacyCopyTest, APhotoThatCannotBeCopiedFailsTheCopyAndTheNextStartFillsInWhatIsMissing)
{
    makeLegacyFolder();
    put(in(legacy, "images/b.jpg"), "photo b");
    // A folder that is not empty cannot be replaced by a file, so copying this photo fails.
    put(in(data, "images/a.jpg/blocker"), "a folder in the photo's place");
    try {
        copyLegacyData(legacy, data);
        FAIL() << "the copy succeeded";
    } catch (const std::filesystem::filesystem_error& error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.contains(QString(kLegacyCopyFailed) + in(legacy, "images/a.jpg") + ": ")) << error.what();
    }
    // "database" says that the database is across but the other files are not complete, so the
    // next call goes on with the files.
    EXPECT_EQ(note(), "database");
    EXPECT_EQ(read(in(data, "images/b.jpg")), "photo b") << "the other files are copied";

    QDir(in(data, "images/a.jpg")).removeRecursively();
    // Changed so that a resumed copy shows both its rules: a missing file is filled in, and a file
    // that exists is not overwritten.
    put(in(data, "images/b.jpg"), "changed here");
    ASSERT_TRUE(copyLegacyData(legacy, data));
    EXPECT_EQ(read(in(data, "images/a.jpg")), "photo a");
    EXPECT_EQ(read(in(data, "images/b.jpg")), "changed here") << "files already there are kept";
    EXPECT_EQ(note(), "done");
}

TEST_F(LegacyCopyTest, ACopyStoppedDuringTheDatabaseSetsTheHalfCopyAsideAndStartsAgain)
{
    makeLegacyFolder();
    // "started" marks a database copy that did not finish. The database in data is therefore not
    // the host's own, unlike in the test without a note, and is renamed together with its log, not
    // deleted.
    put(QDir(data).filePath(kLegacyNoteName), "started");
    put(liveDatabase(data), "half");
    put(liveDatabase(data) + "-wal", "half wal");
    ASSERT_TRUE(copyLegacyData(legacy, data));
    EXPECT_EQ(read(liveDatabase(data)), "db");
    // Sorted by name, the database comes before its "-wal", whose name is the same with a suffix.
    const QStringList aside = QDir(data).entryList({"menu_host.sqlite.not-copied-*"}, QDir::Files, QDir::Name);
    ASSERT_EQ(aside.size(), 2) << aside.join(", ").toStdString();
    EXPECT_EQ(read(QDir(data).filePath(aside[0])), "half");
    EXPECT_TRUE(aside[1].endsWith("-wal"));
}

TEST_F(LegacyCopyTest, LinksAreNeitherFollowedNorCopied)
{
    makeLegacyFolder();
    put(dir.filePath("secret.txt"), "secret");
    std::filesystem::create_symlink(dir.filePath("secret.txt").toStdString(), in(legacy, "images/link.jpg").toStdString());
    // This link leads to the directory that contains the legacy folder, so following it would go
    // round in a circle.
    std::filesystem::create_directory_symlink(dir.path().toStdString(), in(legacy, "outside").toStdString());
    ASSERT_TRUE(copyLegacyData(legacy, data));
    EXPECT_FALSE(QFileInfo::exists(in(data, "images/link.jpg")));
    EXPECT_FALSE(QFileInfo::exists(in(data, "outside")));
}

TEST_F(LegacyCopyTest, AFailingBackupIsSkippedWithoutARecord)
{
    makeLegacyFolder();
    // As with the photo above, a folder stands where the file belongs. For a backup that is no
    // error: the copy ends as "done" and the backup is not tried again.
    put(in(data, "backups/broken.sqlite/keep"), "x");
    put(in(legacy, "backups/broken.sqlite"), "backup");
    EXPECT_TRUE(copyLegacyData(legacy, data));
    EXPECT_EQ(note(), "done");
}

} // namespace
} // namespace ostrel
