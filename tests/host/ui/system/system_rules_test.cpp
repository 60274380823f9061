// The backups, banner, problems and download rules without screens.
#include "host/db/backup_files.h"
#include "host/services/backup/backup_failure.h"
#include "host/services/updates/update_service.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/labels.h"
#include "host/ui/system/system_rules.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// Checks the plain functions that turn backup states, log text and download errors into the words
// staff read. The fixture holds no data; its constructor picks English before each test, because
// the expected texts are English. Most tests list inputs beside their results, and the banner
// takes its current time as an argument, so ages come out exact. The backup list is fed real files
// in a temporary folder, since it goes by their existence, size and modification time.
class SystemRules : public ::testing::Test {
protected:
    SystemRules() { setCurrentStaffLanguage(QStringLiteral("en")); }
};

TEST_F(SystemRules, SizesAreKilobytesRoundedUpThenMegabytesWithOneDecimal)
{
    // The unit is chosen from the bytes before rounding: 1,048,575 bytes is one short of a
    // megabyte and rounds up to 1024 KB, not 1.0 MB. From there one decimal is kept, so 1,500,000
    // / 1,048,576 = 1.43 shows as 1.4 MB.
    const struct {
        qint64 bytes;
        const char* shown;
    } cases[] = {{0, "0 KB"}, {1, "1 KB"}, {1024, "1 KB"}, {1025, "2 KB"}, {1'048'575, "1024 KB"},
                 {1'048'576, "1.0 MB"}, {1'500'000, "1.4 MB"}, {52'428'800, "50.0 MB"}};
    for (const auto& c : cases)
        EXPECT_EQ(backupSizeText(c.bytes), QString::fromLatin1(c.shown)) << c.bytes;
}

TEST_F(SystemRules, TheNewestFiveExistingBackupsByTheirOwnTimeWithTheirSizes)
{
    QTemporaryDir dir;
    QFileInfoList files;
    const QDateTime noon(QDate(2026, 3, 10), QTime(12, 0));
    // File b1 is the newest at one second before noon, b6 lies six seconds before it and b0 a
    // whole hour. Each is i * 1000 bytes long, so a size also tells which file an entry came from.
    for (int i = 0; i < 7; ++i) {
        QFile file(dir.filePath(QStringLiteral("b%1.sqlite").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(i * 1000, 'x'));
        // The bytes must reach the disk before the time is set; a buffered write landing
        // afterwards would set the modification time to the present again.
        file.flush();
        // The first file, listed first by its name, is the oldest.
        ASSERT_TRUE(file.setFileTime(noon.addSecs(i == 0 ? -3600 : -i), QFileDevice::FileModificationTime));
        files << QFileInfo(file.fileName());
    }
    EXPECT_EQ(newestBackups(files).size(), 5u);
    // The entry for b1 stays in the list, so the second call has to notice by itself that the file
    // is gone. Six files remain, b2 to b6 and b0; five fit, and b0 drops out.
    QFile::remove(files[1].absoluteFilePath());
    const std::vector<BackupEntry> listed = newestBackups(files);
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[0].file, files[2].absoluteFilePath());
    EXPECT_EQ(listed[0].size, 2000);
    EXPECT_EQ(listed[0].time, noon.addSecs(-2));
    EXPECT_EQ(listed[4].file, files[6].absoluteFilePath()) << "the oldest, listed first by name, is left out";
}

TEST_F(SystemRules, AFailureReadsWithItsReasonAndOneFullStop)
{
    // The reason ends in two full stops and the sentence has one of its own, yet the result ends
    // in a single one.
    const BackupStatus failed{std::nullopt, QString::fromLatin1(kBackupNotSavedText), QStringLiteral("Disk error.."), false, true};
    EXPECT_EQ(backupFailureText(failed), QStringLiteral("The backup could not be saved: Disk error."));
    const BackupStatus bare{std::nullopt, QString::fromLatin1(kBackupNotSavedText), std::nullopt, false, true};
    EXPECT_EQ(backupFailureText(bare), QStringLiteral("The backup could not be saved: ."));
    EXPECT_EQ(backupFailureText({}), QString());
}

TEST_F(SystemRules, TheBannerShowsOnlyWhileBackupsNeedAttention)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(15, 0));
    const auto ago = [&](std::chrono::minutes age) { return now.addSecs(-age.count() * 60); };
    const QString newest = QStringLiteral("The newest backup is from %1, and the data has changed since. Backups should "
                                          "be made every hour.");
    // With changes since the backup, silence ends between 179 and 181 minutes; without changes,
    // between 25 hours and 26 hours 1 minute. The first two rows differ only in the last flag: an
    // unchecked status stays silent, a checked one without a backup speaks. A failure shows even
    // when the newest backup is ten minutes old.
    const struct {
        const char* name;
        BackupStatus status;
        QStringList lines;
    } cases[] = {
        {"not checked yet", {}, {}},
        {"no backup at all", {std::nullopt, std::nullopt, std::nullopt, false, true},
         {"No backup has been made yet. Backups should be made every hour."}},
        {"changes 2 h 59 min old", {ago(179min), std::nullopt, std::nullopt, true, true}, {}},
        {"changes 3 h 01 min old", {ago(181min), std::nullopt, std::nullopt, true, true},
         {newest.arg(dateTimeText(ago(181min)))}},
        {"25 h without changes", {ago(25h), std::nullopt, std::nullopt, false, true}, {}},
        {"26 h 01 min without changes", {ago(26h + 1min), std::nullopt, std::nullopt, false, true},
         {newest.arg(dateTimeText(ago(26h + 1min)))}},
        {"failing", {ago(10min), QString::fromLatin1(kBackupNotSavedText), QStringLiteral("Disk error."), false, true},
         {"Backups are failing. The backup could not be saved: Disk error.",
          "Orders are still saved, but there is no recent backup."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backupBannerLines(c.status, now), c.lines) << c.name;
}

TEST_F(SystemRules, AFullDiskIsNamedWithItsFolderAndNeverSaysOrdersAreSaved)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(15, 0));
    const QString folder = QDir::tempPath();
    BackupStatus full{now.addSecs(-600), QString::fromLatin1(kDiskFullText), std::nullopt, true, true, folder};
    // A full disk must show before the first check as well, where the banner otherwise stays
    // empty.
    for (const bool checked : {true, false}) {
        full.checked = checked;
        const QStringList lines = backupBannerLines(full, now);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("The disk is full. The data folder %1 has ").arg(folder))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" free."))) << lines[0].toStdString();
        // The free space differs on each machine, so only the start and end of the line are
        // compared. An unfilled place between them would pass both, which is why it is looked for
        // here.
        EXPECT_FALSE(lines[0].contains(QStringLiteral("{free}")));
        EXPECT_EQ(lines[1], QStringLiteral("New orders and changes are not saved until some space is freed."));
    }
}

TEST_F(SystemRules, TheProblemsTextIsTheLogsLastTwoHundredLines)
{
    QStringList lines;
    for (int i = 1; i <= 250; ++i)
        lines << QStringLiteral("error %1").arg(i);
    // Blank lines at the end are dropped before counting. Counted in, they would push real ones
    // out; as it is, the 200 kept run from "error 51" to "error 250".
    const QString shown = problemsText(lines.join(u'\n') + QStringLiteral("\n\n  \n"));
    EXPECT_EQ(shown.split(u'\n'), lines.mid(50));
    EXPECT_EQ(problemsText(QStringLiteral("one\ntwo\n\n")), QStringLiteral("one\ntwo"));
    EXPECT_EQ(problemsText(lines.mid(0, 200).join(u'\n')), lines.mid(0, 200).join(u'\n'));
    EXPECT_EQ(problemsText(QStringLiteral(" \n\t")), QString());
}

TEST_F(SystemRules, DownloadPercentRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(downloadPercent(0), 0);
    // 0.125 is exact in binary and gives 12.5 percent. Rounding halves to the even neighbour would
    // show 12, so 13 tells the two rules apart.
    EXPECT_EQ(downloadPercent(0.125), 13);
    EXPECT_EQ(downloadPercent(0.005), 1);
    EXPECT_EQ(downloadPercent(1), 100);
}

TEST_F(SystemRules, DownloadFailuresBecomeTheirMessages)
{
    // The error is taken by value with its own type, so the exception pointer keeps that type; a
    // parameter of a base type would slice it.
    const auto problem = [](auto error) { return installProblemOf(std::make_exception_ptr(error)); };
    EXPECT_EQ(problem(DamagedInstaller()).failure, InstallFailure::damaged);
    EXPECT_EQ(problem(InstallerUnavailable(404)).failure, InstallFailure::unavailable);
    EXPECT_EQ(problem(InstallerUnavailable(404)).status, 404);
    EXPECT_EQ(problem(InstallerNotSaved("full")).failure, InstallFailure::disk);
    EXPECT_EQ(problem(std::filesystem::filesystem_error("x", std::make_error_code(std::errc::no_space_on_device))).failure,
              InstallFailure::disk);
    EXPECT_EQ(problem(NetworkTimeout()).failure, InstallFailure::offline);
    EXPECT_EQ(problem(HttpError(500)).failure, InstallFailure::offline);

    EXPECT_EQ(installFailureText(InstallFailure::unavailable, 404),
              QStringLiteral("ostrel.app did not provide the update (HTTP 404). Try again later, or write to support@ostrel.app."));
    EXPECT_EQ(installFailureText(InstallFailure::damaged, 0), QStringLiteral("The download was damaged. Try again."));
    EXPECT_NE(installFailureText(InstallFailure::handOver, 0), installFailureText(InstallFailure::damaged, 0));
}

} // namespace
} // namespace ostrel
