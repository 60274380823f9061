/*
 * Tests saving the host's database and photos as one folder, listing such folders and staging one
 * for a restore. The fixture opens a live database with three rows beside an images folder with
 * two photos and two files that are not photos. save() writes a copy into downloads;
 * requestFullRestore brings its photos into a data folder and stages its database, which
 * applyPendingRestore later puts in place. Free space comes from a function passed in, so a full
 * disk can be played without filling one.
 */
#include "host/db/full_copies.h"

#include "core/iso_time.h"
#include "core/json.h"
#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/photo_files.h"
#include "host/db/restore.h"
#include "host/db/sql/sql_error.h"

#include <QRegularExpression>

#include <functional>

#include "backup_fixture.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

// Forty lower-case letters and ".jpg" pass as a photo name; the upper-case form made in the
// constructor does not.
const QString kPhotoA = QString(40, QLatin1Char('a')) + ".jpg";
const QString kPhotoB = QString(40, QLatin1Char('b')) + ".jpg";

// Stands for a disk whose free space cannot be told; saving and staging go ahead without the
// figure.
std::optional<qint64> unknownSpace(const QString&)
{
    return std::nullopt;
}

class FullCopiesTest : public test::BackupTest {
protected:
    QString downloads = dir.filePath("Downloads");
    QString images = photosFolder(data);
    AppDatabase db{live};

    FullCopiesTest()
    {
        test::runTask(db.run([](Connection& c) { c.execute("CREATE TABLE t (x INTEGER)"); }));
        test::runTask(db.run([](Connection& c) { c.execute("INSERT INTO t (x) VALUES (1), (2), (3)"); }));
        QDir().mkpath(images);
        touch(images + "/" + kPhotoA, "photo a");
        touch(images + "/" + kPhotoB, "photo b");
        touch(images + "/" + kPhotoA.toUpper(), "not a photo name");
        touch(images + "/notes.txt", "not a photo");
        QDir().mkpath(downloads);
    }
    // The base fixture's members are destroyed after this body, so the database is closed while
    // they still exist.
    ~FullCopiesTest() override { test::runTask(db.close()); }

    QString save(FreeSpace freeSpace = unknownSpace)
    {
        return test::runTask(saveFullCopy(db, downloads, data, std::move(freeSpace)));
    }
    // A full copy folder written by hand.
    QString handMade(const QString& name, const QByteArray& description)
    {
        // The description is written as given, so a test can pass JSON of the wrong shape or no
        // JSON at all beside a sound database.
        const QString folder = downloads + "/" + name;
        QDir().mkpath(folder);
        makeDatabase(folder + "/menu_host.sqlite", 2);
        touch(folder + "/copy.json", description);
        return folder;
    }
    [[nodiscard]] static Json readJson(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return parseJson(file.readAll().toStdString());
    }
};

TEST_F(FullCopiesTest, AFullCopyIsSavedAndPutBackOnAnotherComputer)
{
    // A second of slack, so that a madeAt stored less finely than the clock still passes the
    // comparison below.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString copy = save();
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith("Ostrel-full-copy-"));
    EXPECT_EQ(rowsIn(copy + "/menu_host.sqlite"), 3);
    EXPECT_EQ(QDir(copy + "/images").entryList(QDir::Files), (QStringList{kPhotoA, kPhotoB}));
    const Json description = readJson(copy + "/copy.json");
    // These 29 characters fix the order of the keys as well: app, then format, then one that
    // begins with m.
    EXPECT_EQ(description.dump().substr(0, 29), R"({"app":"Ostrel","format":1,"m)");
    EXPECT_EQ(description["photos"], 2);
    const std::vector<FullCopy> listed = listFullCopies(downloads);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].folder, copy);
    EXPECT_GE(listed[0].madeAt, before);
    EXPECT_EQ(listed[0].madeAt, parseIsoTime(fromUtf8(description["madeAt"])));

    QTemporaryDir other;
    const QString elsewhere = other.filePath("data");
    QDir().mkpath(photosFolder(elsewhere));
    touch(photosFolder(elsewhere) + "/" + kPhotoA, "photo a");
    // kPhotoA is there already, so one photo is copied and the result is 1.
    EXPECT_EQ(test::runTask(requestFullRestore(copy, elsewhere, unknownSpace)), 1);
    EXPECT_EQ(QDir(photosFolder(elsewhere)).entryList(QDir::Files), (QStringList{kPhotoA, kPhotoB}));
    const auto staged = pendingRestore(elsewhere);
    ASSERT_TRUE(staged);
    // The staged database gets a backup's name, numbered 000001 because this data folder has no
    // backups yet.
    EXPECT_TRUE(QRegularExpression("/backups/menu_host-s000001-[0-9T-]+-full-copy\\.sqlite$").match(*staged).hasMatch());

    EXPECT_EQ(test::runTask(applyPendingRestore(elsewhere)), RestoreResult::applied);
    EXPECT_EQ(rowsIn(liveDatabase(elsewhere)), 3);
    EXPECT_EQ(test::runTask(requestFullRestore(copy, elsewhere, unknownSpace)), 0) << "every photo is there now";
}

TEST_F(FullCopiesTest, CopiesWithinOneSecondGetANumber)
{
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    // save() reads the clock itself a little later. With the names of five seconds taken,
    // whichever second it meets needs the "-2".
    for (int s = 0; s < 5; ++s) {
        taken.append("Ostrel-full-copy-" + stampOf(now.addSecs(s)));
        QDir().mkpath(downloads + "/" + taken.last());
    }
    const QString name = QFileInfo(save()).fileName();
    EXPECT_TRUE(name.endsWith("-2") && taken.contains(name.chopped(2))) << name.toStdString();
}

TEST_F(FullCopiesTest, ListingTakesCompleteCopiesOfThisProductOnly)
{
    const QString good = handMade("Ostrel-full-copy-2025-03-10T09-30-00", R"({"app":"Ostrel","madeAt":null})");
    // madeAt is null in this copy, so the time of copy.json counts: 9:30:05, not the 9:30:00 of
    // the folder's name.
    setModified(good + "/copy.json", QDateTime(QDate(2025, 3, 10), QTime(9, 30, 5)));
    // Format 9, above the 1 that save() writes, does not keep a copy off the list.
    const QString newer = handMade("Ostrel-full-copy-2025-04-01T10-00-00",
                                   R"({"app":"Ostrel","format":9,"madeAt":"2025-04-01T08:00:00.000Z","photos":3})");
    // What follows fails one rule at a time: another product, photos as text, madeAt as a number,
    // an array, broken JSON and a folder name without the prefix.
    handMade("Ostrel-full-copy-2025-05-01T10-00-00", R"({"app":"Other","photos":3})");
    handMade("Ostrel-full-copy-2025-05-02T10-00-00", R"({"app":"Ostrel","photos":"3"})");
    handMade("Ostrel-full-copy-2025-05-03T10-00-00", R"({"app":"Ostrel","madeAt":5})");
    handMade("Ostrel-full-copy-2025-05-04T10-00-00", R"(["Ostrel"])");
    handMade("Ostrel-full-copy-2025-05-05T10-00-00", "{broken");
    handMade("Some-other-folder", R"({"app":"Ostrel"})");
    QDir().mkpath(downloads + "/Ostrel-full-copy-2025-06-01T10-00-00"); // saving stopped half-way
    touch(downloads + "/Ostrel-full-copy-file", "a file");

    // Newest first. The 08:00 UTC of the newer copy is compared with 10:00 local time, so this
    // needs a local zone two hours ahead of UTC on that day.
    const std::vector<FullCopy> expected = {
        {newer, QDateTime(QDate(2025, 4, 1), QTime(10, 0))},
        {good, QDateTime(QDate(2025, 3, 10), QTime(9, 30, 5))},
    };
    EXPECT_EQ(listFullCopies(downloads), expected);
    EXPECT_TRUE(listFullCopies(dir.filePath("missing")).empty());
}

TEST_F(FullCopiesTest, StagingNeedsBothFilesButNotThisProductsName)
{
    const QString other = handMade("Ostrel-full-copy-2025-05-01T10-00-00", R"({"app":"Other"})");
    // The result counts copied photos, and a folder from handMade has none. That the database was
    // staged shows in the next line.
    EXPECT_EQ(test::runTask(requestFullRestore(other, data, unknownSpace)), 0);
    EXPECT_TRUE(pendingRestore(data));

    QFile::remove(other + "/copy.json");
    try {
        test::runTask(requestFullRestore(other, data, unknownSpace));
        FAIL() << "no refusal";
    } catch (const RefusedAction& e) {
        EXPECT_STREQ(e.what(), kNotAFullCopyText);
    }
}

TEST_F(FullCopiesTest, TooLittleRoomRefusesBeforeAnythingIsWritten)
{
    // Exactly the margin is free, which leaves nothing for the files themselves.
    const auto tight = [](const QString&) { return std::optional<qint64>(kFullCopyMarginBytes); };
    try {
        save(tight);
        FAIL() << "no refusal";
    } catch (const RefusedAction& e) {
        EXPECT_STREQ(e.what(), kDiskFullText);
    }
    EXPECT_TRUE(QDir(downloads).isEmpty());

    const QString copy = save();
    EXPECT_THROW(test::runTask(requestFullRestore(copy, dir.filePath("other"), tight)), RefusedAction);
    EXPECT_TRUE(QDir(backupFolder(dir.filePath("other"))).isEmpty());
}

TEST_F(FullCopiesTest, ADamagedOrEmptyDatabaseIsNotStagedButThePhotosStay)
{
    const QString copy = save();
    const QString database = copy + "/menu_host.sqlite";
    const std::function<void()> spoilers[] = {
        [&] {
            makeDatabase(database, 40);
            damage(database);
        },
        [&] { touch(database); },
    };
    // Both rounds use the same target folder. The first brings in the two photos although the
    // database is refused, and the second finds them there, so the count stays at two.
    for (const auto& spoil : spoilers) {
        spoil();
        const QString elsewhere = dir.filePath("other");
        try {
            test::runTask(requestFullRestore(copy, elsewhere, unknownSpace));
            FAIL() << "no refusal";
        } catch (const RefusedAction& e) {
            EXPECT_STREQ(e.what(), kDamagedBackupText);
        }
        EXPECT_TRUE(QDir(backupFolder(elsewhere)).isEmpty());
        EXPECT_EQ(QDir(photosFolder(elsewhere)).entryList(QDir::Files).size(), 2);
        EXPECT_EQ(pendingRestore(elsewhere), std::nullopt);
    }
}

TEST_F(FullCopiesTest, AFailedSaveLeavesNoHalfWrittenCopy)
{
    // "VACUUM INTO" cannot run while a transaction is open.
    test::runTask(db.run([](Connection& c) { c.execute("BEGIN"); }));
    EXPECT_THROW(save(), SqlError);
    // Ended here so that close() in the destructor does not meet an open transaction.
    test::runTask(db.run([](Connection& c) { c.execute("ROLLBACK"); }));
    EXPECT_TRUE(QDir(downloads).isEmpty());
}

} // namespace
} // namespace ostrel
