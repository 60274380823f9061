// The staff shell's alerts and lock against a real host core's event bus.
#include "host_fixture.h"

#include "host/ui/kit/snack_bars.h"
#include "host/ui/root/shell_model.h"

namespace ostrel {
namespace {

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

TEST_F(ShellModelTest, ANewerAlertReplacesTheShownMessageAndOpenLeadsToItsPage)
{
    ShellModel shell(host, nullptr);
    EXPECT_EQ(shell.current(), ShellSection::tables);
    SnackBars::instance().showToast("Saved");
    alert(AlertKind::order, "4", "");
    EXPECT_FALSE(SnackBars::instance().shown()) << "the message on screen goes first";
    EXPECT_EQ(shell.alertText(), "New order — table 4");

    alert(AlertKind::printer, "9", "Kitchen");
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
    SnackBars::instance().showError("Still offline");
    shell.lock();
    EXPECT_FALSE(shell.alertShown());
    EXPECT_FALSE(SnackBars::instance().shown());
    EXPECT_FALSE(host.session()->signedIn());
}

TEST_F(ShellModelTest, PagesInTheirGroupsWithBadges)
{
    ShellModel shell(host, nullptr);
    const QVariantList pages = shell.pages();
    ASSERT_EQ(pages.size(), kShellSectionCount);
    QStringList labels;
    for (const QVariant& page : pages)
        labels << page.toMap().value("label").toString();
    EXPECT_EQ(labels, (QStringList{"Tables", "Orders", "Social", "Menu", "Reports", "Settings"}));
    EXPECT_EQ(pages[0].toMap().value("header"), "Service");
    EXPECT_EQ(pages[3].toMap().value("header"), "Manage");
    EXPECT_EQ(pages[5].toMap().value("badge"), 0) << "no update is waiting";
}

} // namespace
} // namespace ostrel
