// The backups card and the banner over a real host: the list, restoring at the next start,
// refusals, full copies and the banner's minute clock.
#include "dialog_window.h"
#include "host/db/backup_files.h"
#include "host/db/full_copies.h"
#include "host/db/restore.h"
#include "host/services/backup/backup_failure.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/system/backup_banner_model.h"
#include "host/ui/system/backups_model.h"
#include "support/manual_time.h"
#include "support/noise_photo.h"
#include "support/slow_double_click.h"

#include <QFile>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// The tests start a real host through the fixture, sign in as the owner and drive the backups and
// banner models against it. A model step is a coroutine that stops at a dialog in `ui`; the test
// answers through the dialog's `reply` property and then runs the task to its end. Results are
// read from the model, the restore staged in the data directory, the folder of full copies and the
// snack bar. The snack bar is one shared instance, so its old text has to be dismissed before a
// new text proves anything.
class BackupsSection : public test::HostFixture {
protected:
    test::DialogWindow ui;

    void SetUp() override
    {
        // The host has to be running before `core()` and the session are used. A fatal failure
        // here or in `signIn` makes GoogleTest skip the test body.
        open();
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(core(), 0);
        signIn(test::kOwnerPin);
        // The snack bars outlive a single test, so the loop clears whatever is still shown, one
        // bar at a time.
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }

    void signIn(const QString& pin) { ASSERT_TRUE(test::runTask(host.session()->login(pin))); }

    // Answers the dialog that the running step opens, then lets the step end.
    void answer(QCoro::Task<> step, const QVariant& value)
    {
        // Waits for exactly one open dialog, so no earlier dialog may still be open when this is
        // called.
        ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
        ui.openDialogs().back()->property("reply").value<DialogResult*>()->accept(value);
        // The task was moved in, so the caller's variable must not be used afterwards. Running it
        // to the end lets the test check results right after this call.
        test::runTask(std::move(step));
    }
    // Returns the newest dialog, or null when none opens in time. A function with a return value
    // cannot use ASSERT, so callers check the pointer themselves.
    QObject* waitForDialog()
    {
        EXPECT_TRUE(test::runUntil([&] { return !ui.openDialogs().empty(); }));
        return ui.openDialogs().empty() ? nullptr : ui.openDialogs().back();
    }
    // The value becomes the dialog's result: true for a confirmation, a folder path for the list
    // of full copies.
    static void accept(QObject* dialog, const QVariant& value = true)
    {
        dialog->property("reply").value<DialogResult*>()->accept(value);
    }

    // Reads the tables from the core on each call, so after a restart it shows what the restored
    // data holds.
    QStringList tableLabels()
    {
        QStringList labels;
        for (const DiningTable& table : test::runTask(core().floor.tables()))
            labels << table.label;
        return labels;
    }
};

TEST_F(BackupsSection, ListsTheFiveNewestAndPutsTheChosenOneBackAtTheNextStart)
{
    // These six, the one made at start and the chosen one come to eight, more than the five rows
    // the card lists.
    for (int i = 0; i < 6; ++i)
        test::runTask(core().backups.backupNow(false));
    // The backup is taken between the two additions, so it holds "Before" and lacks "After". That
    // difference later proves which state the host runs on.
    test::runTask(core().floor.addTable(QStringLiteral("Before"), 4, true, host.staffId()));
    const QString chosen = test::runTask(core().backups.backupNow(false));
    test::runTask(core().floor.addTable(QStringLiteral("After"), 4, true, host.staffId()));

    BackupsModel model(host, nullptr);
    EXPECT_GE(core().backups.list().size(), 7);
    ASSERT_EQ(model.entries().size(), 5u);
    EXPECT_EQ(model.entries().front().file, QFileInfo(chosen).absoluteFilePath());
    EXPECT_FALSE(model.pending());

    // The step stops at its confirmation, and nothing is staged until that is accepted and the
    // task has run on.
    auto restoring = model.restoreBackup(ui.screen, chosen);
    QObject* confirmDialog = waitForDialog();
    ASSERT_TRUE(confirmDialog);
    EXPECT_EQ(confirmDialog->property("title").toString(), QStringLiteral("Put this backup back?"));
    accept(confirmDialog);
    test::runTask(std::move(restoring));
    ASSERT_TRUE(model.pending());
    // The staged restore is read from the data directory, not from the model, because the next
    // start has only the files to go by.
    EXPECT_EQ(pendingRestore(dataDirectory()), QFileInfo(chosen).absoluteFilePath());
    const QString marker = QDir(dataDirectory()).filePath(QStringLiteral("restore-pending.txt"));
    EXPECT_TRUE(QFile::exists(marker));

    // Leaving the page and coming back shows the pending notice again.
    EXPECT_TRUE(BackupsModel(host, nullptr).pending());

    // Closing and opening again on the same data directory is the next start, where the staged
    // backup is put in place.
    close();
    open();
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    EXPECT_TRUE(tableLabels().contains(QStringLiteral("Before")));
    EXPECT_FALSE(tableLabels().contains(QStringLiteral("After")));
    // The marker has to be gone after the restore, or a later start could put the same backup back
    // over newer data.
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(BackupsSection, CancellingARestoreDeletesWhatWasStaged)
{
    const QString backup = test::runTask(core().backups.backupNow(false));
    BackupsModel model(host, nullptr);
    auto restoring = model.restoreBackup(ui.screen, backup);
    answer(std::move(restoring), true);
    ASSERT_TRUE(model.pending());
    // Cancelling has to clear the model's state and the files alike; a marker left behind would
    // still count at the next start.
    model.cancelRestore();
    EXPECT_FALSE(model.pending());
    EXPECT_EQ(pendingRestore(dataDirectory()), std::nullopt);
    EXPECT_FALSE(QFile::exists(QDir(dataDirectory()).filePath(QStringLiteral("restore-pending.txt"))));
}

TEST_F(BackupsSection, AGoneOrDamagedBackupIsRefusedAndNothingIsStaged)
{
    const QString gone = test::runTask(core().backups.backupNow(false));
    const QString damaged = test::runTask(core().backups.backupNow(false));
    BackupsModel model(host, nullptr);
    // Two backups made here and the one from the start.
    ASSERT_EQ(model.entries().size(), 3u);

    // The file goes after the model has read its list, so the row is still offered and the restore
    // meets a missing file.
    QFile::remove(gone);
    auto restoring = model.restoreBackup(ui.screen, gone);
    answer(std::move(restoring), true);
    EXPECT_EQ(SnackBars::instance().text(), QStringLiteral("This backup is no longer there"));
    // The refusal also refreshes the list: three rows become two.
    EXPECT_EQ(model.entries().size(), 2u);
    // Cleared so that the next text can only come from the damaged backup.
    SnackBars::instance().dismiss();

    QFile file(damaged);
    // ReadWrite keeps the existing content. Only bytes 1000 to 5095 are overwritten, so the file
    // still exists and its beginning is unchanged; a check of presence or of the first bytes alone
    // would not notice the damage.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(1000);
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    auto refusing = model.restoreBackup(ui.screen, damaged);
    answer(std::move(refusing), true);
    EXPECT_EQ(SnackBars::instance().text(), QString::fromLatin1(kDamagedBackupText));
    EXPECT_FALSE(model.pending());
    EXPECT_EQ(pendingRestore(dataDirectory()), std::nullopt);
}

TEST_F(BackupsSection, AGoneBackupIsConfirmedWithItsRowsTimeWhichTheHeaderShowsToo)
{
    const QString gone = test::runTask(core().backups.backupNow(false));
    BackupsModel model(host, nullptr);
    // The start made a backup of its own; the one just made is the newest row.
    ASSERT_FALSE(model.backups().empty());
    const QVariantMap newest = model.backups().front().toMap();
    ASSERT_EQ(newest.value(QStringLiteral("file")).toString(), gone);
    const QString time = newest.value(QStringLiteral("time")).toString();
    ASSERT_FALSE(time.isEmpty());
    // The header may be filled in after the constructor returns, so the test waits for it. On
    // failure the actual text is printed.
    EXPECT_TRUE(test::runUntil([&] { return model.lastBackup() == QStringLiteral("Last backup: ") + time; })) << model.lastBackup().toStdString();

    // Removed before the dialog opens, so the time in its message cannot be read from the file any
    // more and has to match the row's.
    QFile::remove(gone);
    auto restoring = model.restoreBackup(ui.screen, gone);
    QObject* confirmDialog = waitForDialog();
    ASSERT_TRUE(confirmDialog);
    EXPECT_TRUE(confirmDialog->property("message").toString().startsWith(
        QStringLiteral("Ostrel goes back to the menu, orders and settings of %1. What changed").arg(time)))
        << confirmDialog->property("message").toString().toStdString();
    accept(confirmDialog);
    test::runTask(std::move(restoring));
    EXPECT_EQ(SnackBars::instance().text(), QStringLiteral("This backup is no longer there"));
}

TEST_F(BackupsSection, AWaiterIsRefusedByTheServiceEvenThroughTheCard)
{
    const std::int64_t waiter = test::runTask(core().staff.addStaff(QStringLiteral("Bold"), QStringLiteral("1003"), StaffRole::waiter));
    ASSERT_GT(waiter, 0);
    // The waiter's sign-in takes the place of the owner's from `SetUp`.
    signIn(QStringLiteral("1003"));
    const QString backup = test::runTask(core().backups.backupNow(false));
    BackupsModel model(host, nullptr);
    auto restoring = model.restoreBackup(ui.screen, backup);
    // The card asks for confirmation as it does for the owner; the refusal comes only after the
    // answer.
    answer(std::move(restoring), true);
    EXPECT_EQ(SnackBars::instance().text(), QString::fromLatin1(BackupService::kRestoreNeedsManager));
    EXPECT_FALSE(model.pending());
    SnackBars::instance().dismiss();

    // Saving opens no dialog, so the task runs straight through to the refusal. It must leave no
    // copy behind and must release the busy state.
    test::runTask(model.saveCopy(ui.screen));
    EXPECT_EQ(SnackBars::instance().text(), QString::fromLatin1(BackupService::kRestoreNeedsManager));
    EXPECT_TRUE(listFullCopies(downloadsDirectory()).empty());
    EXPECT_FALSE(model.busy());
}

TEST_F(BackupsSection, AFullCopyIsSavedToDownloadsAndPutBackFromThere)
{
    BackupsModel model(host, nullptr);
    auto choosing = model.restoreCopy(ui.screen);
    QObject* empty = waitForDialog();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->property("title").toString(), QStringLiteral("Put a full copy back"));
    const auto* none = test::DialogWindow::itemNamed(empty->property("contentItem").value<QQuickItem*>(), QStringLiteral("noCopies"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(none->property("text").toString(),
              QStringLiteral("No full copies found in ") + QDir::toNativeSeparators(downloadsDirectory()));
    // Closing without an answer is the way out of an empty list: the step still ends and nothing
    // is staged.
    QMetaObject::invokeMethod(empty, "close");
    test::runTask(std::move(choosing));
    EXPECT_FALSE(model.pending());

    // Saving holds both full-copy actions and shows how far it has come, the photos one by one.
    test::runTask(core().images.add(test::noisePhoto(1, {32, 32})));
    std::vector<double> shares;
    // Negative fractions are left out, so the list keeps only real progress. With the single photo
    // added above it is exactly 0.5 and then 1.0.
    QObject::connect(model.copyWork(), &WorkProgress::changed, &model, [&] {
        if (model.copyWork()->fraction() >= 0)
            shares.push_back(model.copyWork()->fraction());
    });
    // The coroutine runs at once up to its first wait, so the model is already busy before the
    // task is run here.
    auto saving = model.saveCopy(ui.screen);
    EXPECT_TRUE(model.busy());
    EXPECT_EQ(model.copyWork()->text(), QStringLiteral("Saving a full copy…"));
    // While the save is under way this call ends by itself without opening a dialog.
    test::runTask(model.restoreCopy(ui.screen));
    EXPECT_TRUE(ui.openDialogs().empty());
    test::runTask(std::move(saving));
    EXPECT_EQ(shares, (std::vector<double>{0.5, 1.0}));
    const std::vector<FullCopy> copies = listFullCopies(downloadsDirectory());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(SnackBars::instance().text(),
              QStringLiteral("Full copy saved to ") + QDir::toNativeSeparators(copies.front().folder));
    EXPECT_FALSE(model.busy());

    auto restoring = model.restoreCopy(ui.screen);
    QObject* list = waitForDialog();
    ASSERT_TRUE(list);
    const QVariantList offered = list->property("copies").toList();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_TRUE(offered.front().toMap().value("label").toString().endsWith(
        QStringLiteral(" · ") + QFileInfo(copies.front().folder).fileName()));
    // The list answers with the folder of the chosen copy, and a second dialog then asks for
    // confirmation.
    accept(list, copies.front().folder);
    // The list may still be open for a moment, so the wait also requires that the one open dialog
    // is a different one.
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1 && ui.openDialogs().back() != list; }));
    EXPECT_EQ(ui.openDialogs().back()->property("title").toString(), QStringLiteral("Put this full copy back?"));
    accept(ui.openDialogs().back());
    test::runTask(std::move(restoring));
    EXPECT_TRUE(model.pending());
    EXPECT_TRUE(pendingRestore(dataDirectory()).has_value());
    EXPECT_FALSE(model.busy());
}

// The button's two presses of a double click, the copy saved before the second.
TEST_F(BackupsSection, ADoubleClickOnSaveAFullCopySavesOneEvenWhenTheCopyEndsBetweenTheClicks)
{
    BackupsModel model(host, nullptr);
    // Long enough for the copy to end between the clicks on a loaded machine too.
    const test::SlowDoubleClick slow(20'000);
    // This call hands back no task to run, so the test follows the copy through the folder and
    // `busy()`.
    model.saveFullCopy(ui.screen);
    ASSERT_TRUE(test::runUntil([&] { return listFullCopies(downloadsDirectory()).size() == 1; }));
    // The copy is already listed on disk, yet the model stays busy; that is what makes it ignore
    // the second press.
    EXPECT_TRUE(model.busy()) << "the button stays off";
    model.saveFullCopy(ui.screen);
    ASSERT_TRUE(test::runUntil([&] { return !model.busy(); }));
    EXPECT_EQ(listFullCopies(downloadsDirectory()).size(), 1u);
}

TEST_F(BackupsSection, TheStatusShowsTheLastBackupAndAFailureWithOneFullStop)
{
    test::runTask(core().backups.backupNow(false));
    BackupsModel model(host, nullptr);
    EXPECT_TRUE(model.lastBackup().startsWith(QStringLiteral("Last backup: ")));
    EXPECT_TRUE(model.failure().isEmpty());
    // The detail brings its own full stop, and the joined sentence must not add a second.
    EXPECT_EQ(backupFailureText({std::nullopt, QString::fromLatin1(kBackupNotSavedText), QStringLiteral("Disk error."), false, true}),
              QStringLiteral("The backup could not be saved: Disk error."));
}

TEST_F(BackupsSection, TheBannerFollowsTheClockWithinAMinute)
{
    const QDateTime start = QDateTime::currentDateTime();
    test::ManualTime time(start);
    BackupBannerModel banner(host, time.clock(), time.timers(), nullptr);
    // The service has checked and backed up at start.
    EXPECT_FALSE(banner.shown());

    // The backup is 2 h 59 min 30 s old, just under three hours. Advancing by 60 s makes it 3 h 30
    // s old, and the banner appears without a new status, so its own timer must have checked
    // again.
    banner.setStatus({start.addSecs(-3 * 3600 + 30), std::nullopt, std::nullopt, true, true});
    EXPECT_FALSE(banner.shown());
    time.advance(60s);
    ASSERT_TRUE(banner.shown());
    EXPECT_TRUE(banner.lines().front().startsWith(QStringLiteral("The newest backup is from ")));

    // The newest backup is as old as `start`, only a minute, so here the failure alone brings up
    // the banner.
    banner.setStatus({start, QString::fromLatin1(kBackupNotSavedText), QStringLiteral("Disk error."), false, true});
    EXPECT_EQ(banner.lines(), QStringList({"Backups are failing. The backup could not be saved: Disk error.",
                                           "Orders are still saved, but there is no recent backup."}));

    // With no backup, no failure and both flags false there is nothing to warn about.
    banner.setStatus({std::nullopt, std::nullopt, std::nullopt, false, false});
    EXPECT_FALSE(banner.shown());

    // "Back up now" makes a backup; the service's new status hides the banner.
    banner.setStatus({start.addDays(-2), std::nullopt, std::nullopt, false, true});
    // A two-day-old backup shows at once, without waiting for the minute timer.
    ASSERT_TRUE(banner.shown());
    const qsizetype before = core().backups.list().size();
    test::runTask(banner.makeBackup(ui.screen));
    // Lets the service's status change reach the banner before it is checked.
    test::processEvents();
    EXPECT_EQ(core().backups.list().size(), before + 1);
    EXPECT_FALSE(banner.shown());
}

} // namespace
} // namespace ostrel
