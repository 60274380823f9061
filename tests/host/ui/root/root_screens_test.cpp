// The host's root through its states, rendered with a real host in English and Mongolian,
// light and dark, without QML warnings.
#include "host_fixture.h"

#include "host/ui/root/setup_rules.h"
#include "support/screen_shots.h"

#include <QDir>
#include <QTcpServer>

namespace ostrel {
namespace {

const QSize kShotSize(1280, 800);

// The screens bind to the process's one host, so this test drives that one.
class RootScreensTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    HostProviders& host = HostProviders::instance();

    RootScreensTest()
    {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("share").toUtf8());
        ErrorLog::open(dataDirectory());
        QDir().mkpath(QString::fromUtf8(SCREENSHOT_DIR));
    }
    ~RootScreensTest() override
    {
        test::runTask(host.shutDown());
        test::processEvents();
    }

    void start(HostProviders::Options options)
    {
        host.configure(std::move(options));
        host.start();
        ASSERT_TRUE(test::runUntil(
            [this] {
                return host.phase() == HostProviders::StartPhase::failed
                       || (host.phase() == HostProviders::StartPhase::running
                           && host.setup() != HostProviders::SetupPhase::unknown
                           && host.setup() != HostProviders::SetupPhase::loading);
            },
            std::chrono::seconds(60)));
    }

    // Renders the root in both languages and themes; the pictures go to the build folder.
    static void shoot(const QString& state)
    {
        test::shootScreen("Ostrel.Host.HostRoot", "HostRoot-" + state, {"en", "mn"}, kShotSize);
    }
};

TEST_F(RootScreensTest, SetUpThenLockThenShell)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.setup(), HostProviders::SetupPhase::notDone);
    shoot("setup");

    SetupInput input;
    input.restaurantName = "Steppe Grill";
    input.tables = 10;
    input.currency = *currencyByCode("MNT");
    input.languages = {"mn", "en"};
    input.ownerName = "Saraa";
    input.pin = "4821";
    test::runTask(saveSetup(host.core(), input));
    host.refreshSetupDone();
    ASSERT_TRUE(test::runUntil([&] { return host.setup() == HostProviders::SetupPhase::done; }));
    shoot("lock");

    ASSERT_TRUE(test::runTask(host.session()->login("4821")));
    shoot("shell");
    host.session()->lock();
}

TEST_F(RootScreensTest, StartFailed)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::Any));
    HostProviders::Options options = screenHostOptions(dataDirectory());
    options.server.port = taken.serverPort();
    start(options);
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::failed);
    shoot("failed");
}

} // namespace
} // namespace ostrel
