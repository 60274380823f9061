// The host's root through its states, rendered with a real host in English and Mongolian,
// light and dark, without QML warnings.
#include "host_fixture.h"

#include "host/ui/root/setup_rules.h"
#include "support/screen_shots.h"

#include <QTcpServer>

namespace ostrel {
namespace {

const QSize kShotSize(1280, 800);

class RootScreensTest : public test::ScreenHostFixture {
protected:
    // Renders the root in both languages and themes; the pictures go to the build folder.
    static void shoot(const QString& state)
    {
        test::shootScreen("Ostrel.Shell.HostRoot", "HostRoot-" + state, {"en", "mn"}, kShotSize);
    }
};

TEST_F(RootScreensTest, SetUpThenLockThenShell)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.setup(), HostProviders::SetupPhase::notDone);
    shoot("setup");

    test::setUpRestaurant(host.core(), 10);
    host.refreshSetupDone();
    ASSERT_TRUE(test::runUntil([&] { return host.setup() == HostProviders::SetupPhase::done; }));
    shoot("lock");

    ASSERT_TRUE(test::runTask(host.session()->login(test::kOwnerPin)));
    shoot("shell");
    host.session()->lock();
}

TEST_F(RootScreensTest, StartFailed)
{
    QTcpServer taken;
    QTcpServer fallback;
    ASSERT_TRUE(taken.listen(QHostAddress::Any));
    ASSERT_TRUE(fallback.listen(QHostAddress::Any));
    HostProviders::Options options = screenHostOptions(dataDirectory());
    options.server.port = taken.serverPort();
    options.server.fallbackPort = fallback.serverPort();
    setCurrentStaffLanguage(QStringLiteral("en"));
    start(options);
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::failed);
    EXPECT_TRUE(host.startError().startsWith(
        QStringLiteral("Another program is using the ports Ostrel needs (%1, %2).").arg(taken.serverPort()).arg(fallback.serverPort())))
        << host.startError().toStdString();
    shoot("failed");
}

} // namespace
} // namespace ostrel
