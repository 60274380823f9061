// The host's providers: start, failure and "Try again", the live lists, the start-up notice
// and the sidebar's per-computer choice.
#include "host_fixture.h"

#include "host/ui/root/recovery_dialogs.h"

#include <QTcpServer>
#include <QTemporaryDir>

namespace ostrel {
namespace {

// Takes a HostProviders through a fresh start, a start that fails and is tried again, and the
// notices a damaged database leaves for the staff. HostFixture configures the host on a temporary
// folder without starting it; the tests that need a server or a core call open(), which returns on
// failure as well as on success. The two RecoveryNotice tests need no host: they feed made-up
// Recovery values to recoveryDialogs() and look at the dialogs that come back.
class HostProvidersTest : public test::HostFixture {};

TEST_F(HostProvidersTest, ANewHostStartsItsServerAndAsksForSetUp)
{
    EXPECT_EQ(host.openCore(), nullptr);
    EXPECT_TRUE(host.restaurantStore()->loading());
    open();
    EXPECT_EQ(host.phase(), HostProviders::StartPhase::running);
    EXPECT_EQ(host.setup(), HostProviders::SetupPhase::notDone);
    ASSERT_NE(host.server(), nullptr);
    EXPECT_EQ(host.linkPort(), int(*host.server()->boundPort()));
    // open() waits for the server and the set-up flag, not for the lists, so the restaurant needs
    // a wait of its own.
    ASSERT_TRUE(test::runUntil([&] { return host.restaurant().current().has_value(); }));
    EXPECT_FALSE(host.restaurantStore()->loading());
    EXPECT_EQ(host.restaurantStore()->value().toMap().value("name").toString(), "Restaurant");

    // The flag is written through the core, and the host is then told to read it again; the new
    // phase may arrive later, hence the wait.
    test::runTask(core().settings.markSetUp());
    host.refreshSetupDone();
    EXPECT_TRUE(test::runUntil([&] { return host.setup() == HostProviders::SetupPhase::done; }));
}

TEST_F(HostProvidersTest, AFailedStartShowsTheErrorAndTryAgainOpensANewCore)
{
    // Holds a port on all addresses so that the host's server, given the same one, cannot bind and
    // the start fails.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::Any));
    HostProviders::Options options = screenHostOptions(dataDirectory());
    options.server.port = taken.serverPort();
    host.configure(options);
    open();
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::failed);
    EXPECT_FALSE(host.startError().isEmpty());
    EXPECT_EQ(host.server(), nullptr);
    const int first = host.coreNumber();

    // The port must be free before the retry, which still has the same options.
    taken.close();
    host.tryAgain();
    // Read before the event loop runs again, since waitForStart() lets the start go on past this
    // phase.
    EXPECT_EQ(host.phase(), HostProviders::StartPhase::starting) << "the page returns to \"Starting host…\"";
    waitForStart();
    EXPECT_EQ(host.phase(), HostProviders::StartPhase::running);
    EXPECT_GT(host.coreNumber(), first);
    EXPECT_TRUE(test::runUntil([&] { return host.restaurant().current().has_value(); })) << "the lists follow the new core";
}

TEST_F(HostProvidersTest, TheStartUpNoticeIsHandedOutOncePerCore)
{
    open();
    EXPECT_TRUE(host.takeRecoveryNotice().isEmpty());
    EXPECT_TRUE(core().notice.shown()) << "set even when there is nothing to say";

    const Recovery putBack{.backup = "ostrel-3.db", .savedAt = QDateTime(QDate(2026, 3, 29), QTime(1, 30))};
    // A new notice has not been shown yet, so it can be taken although the first one was. The
    // failed restore gives the first dialog and the backup put back gives the second.
    core().notice = RecoveryNotice(dataDirectory(), putBack, true);
    const QVariantList dialogs = host.takeRecoveryNotice();
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0].toMap().value("title"), "Backup not put back");
    EXPECT_EQ(dialogs[1].toMap().value("title"), "Data put back from a backup");
    EXPECT_TRUE(host.takeRecoveryNotice().isEmpty()) << "a rebuild never shows it again";
}

TEST(RecoveryNotice, TheDialogsShowExactlyWhenTheNoticeTellsSomething)
{
    setCurrentStaffLanguage(QStringLiteral("en"));
    const QTemporaryDir data;
    const std::optional<Recovery> found[] = {std::nullopt,
                                             Recovery{},
                                             Recovery{.error = "disk"},
                                             Recovery{.repaired = true},
                                             Recovery{.repaired = true, .droppedFrames = 2},
                                             Recovery{.droppedFrames = 5, .intact = true},
                                             Recovery{.salvaged = std::vector<TableSalvage>{}}};
    // Seven recoveries, each with the flag off and on, make 14 cases. No recovery and an empty
    // Recovery differ: with the flag off the first gives no dialog, while the second says the data
    // was damaged.
    for (const std::optional<Recovery>& recovery : found) {
        for (const bool restoreFailed : {false, true}) {
            EXPECT_EQ(RecoveryNotice(data.path(), recovery, restoreFailed).tellsAnything(),
                      !recoveryDialogs(recovery, restoreFailed).empty());
        }
    }
}

TEST(RecoveryNotice, TheRecoveryDialogsBody)
{
    // No fixture sets the language here, and an earlier test may have left another one.
    setCurrentStaffLanguage(QStringLiteral("en"));
    // 03:05 UTC is expected as 05:05 below, which needs a local time zone two hours ahead of UTC
    // at that moment.
    const QDateTime saved(QDate(2026, 3, 29), QTime(3, 5), Qt::UTC);
    const auto body = [](const Recovery& note) { return recoveryDialogs(note, false).at(0).body; };
    EXPECT_TRUE(body({.backup = "b.db", .savedAt = saved}).contains("put back the backup from 2026-03-29 05:05."))
        << "the backup's time in local time";
    EXPECT_EQ(recoveryDialogs(Recovery{}, false).at(0).title, "The data was damaged");
    EXPECT_TRUE(body(Recovery{}).contains("so Ostrel started empty"));
    EXPECT_TRUE(body({.error = "disk"}).contains("could not put back a backup. Write to "));
    EXPECT_TRUE(recoveryDialogs(Recovery{.repaired = true}, false).empty()) << "rebuilt indexes lost nothing";
    // In each row the second value is what was read from the damaged data, the third what was
    // lost, the fifth what came from the backup and the sixth the backup's own count. So
    // order_lines reads 590, 10 from the backup, 0 lost. The items row lost nothing but is named
    // because 30 is fewer than 40; settings, with 9 of 9, gets no count line.
    const Recovery salvaged{.backup = "b.db",
                            .savedAt = saved,
                            .salvaged = std::vector<TableSalvage>{{"orders", 298, 2, 0, 0, 300},
                                                                  {"order_lines", 590, 0, 4, 10, 600},
                                                                  {"audit_log", 10, 3},
                                                                  {"staff", 4, 0, 0, 1, 5, true, {}, {"3"}},
                                                                  {"items", 30, 0, 0, 0, 40},
                                                                  {"settings", 9, 0, 0, 0, 9, false, {"promotions"}},
                                                                  {"old_notes", 2, 1}}};
    ASSERT_EQ(recoveryDialogs(salvaged, false).size(), 1u);
    EXPECT_EQ(recoveryDialogs(salvaged, false)[0].title, "The data was damaged");
    const QStringList lines = body(salvaged).split(u'\n');
    EXPECT_TRUE(lines[0].contains("Ostrel kept everything that could still be read"));
    EXPECT_EQ(lines[1], "The backup used is from 2026-03-29 05:05.");
    // mid(3) runs to the end of the text, so an extra line fails too. Payments and Visits have no
    // row above and still appear, with zeros.
    EXPECT_EQ(lines.mid(3), (QStringList{"Orders: 298 from the damaged data, 0 from the backup, 2 lost",
                                         "Dishes ordered: 590 from the damaged data, 10 from the backup, 0 lost",
                                         "Payments: 0 from the damaged data, 0 from the backup, 0 lost",
                                         "Visits: 0 from the damaged data, 0 from the backup, 0 lost",
                                         "Activity: 10 from the damaged data, 0 from the backup, 3 lost",
                                         "Staff: 4 from the damaged data, 1 from the backup, 0 lost",
                                         "Dishes: 30 from the damaged data, 0 from the backup, 0 lost",
                                         "Records of “old_notes”: 2 from the damaged data, 0 from the backup, 1 lost",
                                         "",
                                         "Taken back from a backup because they could not be read: Settings “promotions”",
                                         "",
                                         "Set aside because they could not be read, for you to check: Staff “3”"}))
        << "a table holding fewer rows than the backup is named, one that holds as many is not; the program's own "
           "tables by their staff name, another by its own; a value that did not read by its key";
    setCurrentStaffLanguage(QStringLiteral("de"));
    EXPECT_TRUE(body(salvaged).contains("\nPersonal: 4 aus den beschädigten Daten, 1 aus der Sicherung, 0 verloren\n"))
        << body(salvaged).toStdString();
    setCurrentStaffLanguage(QStringLiteral("en"));
    const auto logOnly = recoveryDialogs(Recovery{.droppedFrames = 12, .intact = true}, false);
    ASSERT_EQ(logOnly.size(), 1u) << "a sound database whose log lost frames says only that";
    EXPECT_EQ(logOnly[0].title, "Recent changes could not be read");
    EXPECT_TRUE(logOnly[0].body.contains("12 pages of its most recent changes"));
    // Damaged data and lost log frames each bring their own dialog, so the same salvage now gives
    // two.
    Recovery both = salvaged;
    both.droppedFrames = 3;
    EXPECT_EQ(recoveryDialogs(both, false).size(), 2u);
    EXPECT_TRUE(recoveryDialogs(std::nullopt, false).empty());
}

TEST_F(HostProvidersTest, TheSidebarsChoiceIsKeptForThisComputer)
{
    const QString file = home.filePath("preferences.json");
    {
        DeviceConfigStore store = DeviceConfigStore::open(file);
        DeviceConfigNotifier config(store);
        host.setDeviceConfig(&config);
        host.setSidebarCollapsed(true);
        // config and store end with this block while the host lives on, so the host must let go of
        // them first.
        host.setDeviceConfig(nullptr);
    }
    // A new store on the same file shows that the choice reached the disk, not just the notifier.
    EXPECT_TRUE(DeviceConfigStore::open(file).load().sidebarCollapsed);
}

} // namespace
} // namespace ostrel
