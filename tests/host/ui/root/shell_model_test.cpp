// The staff shell's alerts and lock against a real host core's event bus.
#include "host_fixture.h"

#include "host/ui/kit/snack_bars.h"
#include "host/ui/root/shell_model.h"

#include <QSignalSpy>

namespace ostrel {
namespace {

// Runs a ShellModel on a real host core with the owner signed in, and checks its alerts, its lock
// and its list of pages. alert() sends through the core's event bus and then runs the event loop,
// so a test can read the model straight after it. The shell must exist before an alert is sent in
// order to hear it. SnackBars is one shared object, which the tests fill and the lock has to
// empty.
class ShellModelTest : public test::HostFixture {
protected:
    void SetUp() override
    {
        open();
        test::runTask(core().staff.addStaff("Saraa", "4821", StaffRole::owner));
        ASSERT_TRUE(test::runTask(host.session()->login("4821")));
    }

    void alert(AlertKind kind, const QString& table, const QString& text)
    {
        core().events.emit(StaffAlert{kind, table, text});
        test::processEvents();
    }
};

TEST_F(ShellModelTest, ANewerAlertReplacesTheShownAlertAndOpenLeadsToItsPage)
{
    ShellModel shell(host, nullptr);
    EXPECT_EQ(shell.current(), ShellSection::tables);
    SnackBars::instance().showToast("Saved");
    alert(AlertKind::order, "4", "");
    EXPECT_TRUE(SnackBars::instance().shown()) << "the message on screen stays, above the alert";
    EXPECT_EQ(shell.alertText(), "New order — table 4");

    alert(AlertKind::printer, "9", "Kitchen");
    // The serial counts the alerts, so it tells a second alert from the first even where both read
    // the same.
    EXPECT_EQ(shell.alertSerial(), 2);
    EXPECT_EQ(shell.alertText(), "Printer Kitchen did not print — table 9");
    shell.openAlert();
    EXPECT_EQ(shell.current(), ShellSection::orders);
    EXPECT_FALSE(shell.alertShown());
}

TEST_F(ShellModelTest, LockingRemovesEveryBottomMessageThenSignsOut)
{
    ShellModel shell(host, nullptr);
    alert(AlertKind::request, "7", "water");
    SnackBars::instance().showError("Printer offline");
    // Two errors, so that a lock removing only one of them would leave the other to show.
    SnackBars::instance().showError("Still offline");
    shell.lock();
    EXPECT_FALSE(shell.alertShown());
    EXPECT_FALSE(SnackBars::instance().shown());
    EXPECT_FALSE(host.session()->signedIn());
}

TEST_F(ShellModelTest, PagesInTheirGroupsWithBadgesThatChangeOneRoleOfOneRow)
{
    ShellModel shell(host, nullptr);
    // A reference to the shell's own rows, so values read after a change are the new ones.
    const KeyedRows& pages = *shell.pages();
    ASSERT_EQ(pages.count(), kShellSectionCount);
    QStringList labels;
    for (int row = 0; row < pages.count(); ++row)
        labels << pages.value(row, "label").toString();
    EXPECT_EQ(labels, (QStringList{"Tables", "Orders", "Social", "Menu", "Reports", "Settings"}));
    EXPECT_EQ(pages.value(0, "header"), "Service");
    EXPECT_EQ(pages.value(3, "header"), "Manage");
    EXPECT_EQ(pages.value(5, "badge"), 0) << "no update is waiting";

    // The spies start after the rows are built, so they count only what the update causes.
    QSignalSpy reset(shell.pages(), &QAbstractItemModel::modelReset);
    QSignalSpy moved(shell.pages(), &QAbstractItemModel::rowsMoved);
    QSignalSpy inserted(shell.pages(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(shell.pages(), &QAbstractItemModel::dataChanged);
    shell.setUpdateAvailable(true);
    EXPECT_EQ(pages.value(5, "badge"), 1);
    // Stops the test here if there is no signal, as the lines below read the first one: its first
    // row, last row and changed roles.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 5);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 5);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{pages.roleNames().key("badge")});
    // The rows must stay in place; a rebuilt list would show the right badge too, but not by
    // changing one role.
    EXPECT_EQ(reset.size() + moved.size() + inserted.size(), 0);
}

} // namespace
} // namespace ostrel
