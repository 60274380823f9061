// The main window: the application's entry in the view, "ended" calls, the close road and the
// order in which the window lets go of the track and the channels.
#include "main_window.h"

#include "core/async/task.h"
#include "host/music/recording_output.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QFile>
#include <QTemporaryDir>

namespace ostrel {
namespace {

// Starters are free functions with no view of the fixture, so the host handed to startApplication
// and the QML path it loads travel through these two globals, which each SetUp sets again.
ShellHost* g_host = nullptr;
QString g_rootFile;

bool startApplication(ShellHost* host)
{
    g_host = host;
    host->view->setSource(QUrl::fromLocalFile(g_rootFile));
    // A local file loads synchronously, so the status is final here: Ready once the root item
    // exists, Error when the QML does not compile.
    return host->view->status() == QQuickView::Ready;
}

// The window's speakers: the fixture's recording output, which outlives the window.
class BorrowedOutput final : public AudioOutput {
public:
    explicit BorrowedOutput(test::RecordingOutput& output) : m_output(output) {}
    // Writes into the same list as the commands, so a test can tell whether the output was let go
    // before or after the last command.
    ~BorrowedOutput() override { m_output.commands.push_back("released"); }
    QCoro::Task<bool> open(QString path) override { return m_output.open(path); }
    QCoro::Task<bool> play() override { return m_output.play(); }
    QCoro::Task<bool> pause() override { return m_output.pause(); }
    QCoro::Task<> stop() override { return m_output.stop(); }
    QCoro::Task<bool> seek(std::chrono::milliseconds position) override { return m_output.seek(position); }
    QCoro::Task<> setVolume(int volume) override { return m_output.setVolume(volume); }
    QCoro::Task<AudioStatus> status() override { return m_output.status(); }
    Stream<std::monostate> ended() override { return m_output.ended(); }

private:
    test::RecordingOutput& m_output;
};

bool failToStart(ShellHost*)
{
    return false;
}

class MainWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Members are destroyed in reverse order. The output must stay declared before the window,
    // whose destruction still writes to it through BorrowedOutput.
    test::RecordingOutput output;
    std::unique_ptr<MainWindow> window;
    int ended = 0;

    void SetUp() override
    {
        g_rootFile = dir.filePath(QStringLiteral("Root.qml"));
        QFile root(g_rootFile);
        ASSERT_TRUE(root.open(QIODevice::WriteOnly));
        root.write("import QtQuick\nItem {}\n");
        root.close();
        window = std::make_unique<MainWindow>(QStringList{QStringLiteral("--x"), QStringLiteral("a b")},
                                              std::make_unique<BorrowedOutput>(output));
        ASSERT_TRUE(window->open(&startApplication));
        // Takes the application's place on the channel, which can be reached only after the open
        // has filled g_host. The lock gives just a temporary owner, so the window's teardown can
        // still free the channel.
        g_host->audioChannel.lock()->serveApplication([this](QString method, QVariant argument) {
            EXPECT_EQ(method, QStringLiteral("ended"));
            EXPECT_FALSE(argument.isValid());
            ++ended;
            return answered(MethodReply::success({}));
        });
    }

    QVariant callAudio(const char* method, const QVariant& argument = {})
    {
        return test::runTask(g_host->audioChannel.lock()->callShell(QString::fromLatin1(method), argument)).value;
    }
};

TEST_F(MainWindowTest, TheApplicationGetsTheArgumentsAndTheWindowShowsMaximisedWithItsTitle)
{
    EXPECT_EQ(g_host->arguments, QStringList({"--x", "a b"}));
    EXPECT_EQ(window->view().title(), QStringLiteral("Ostrel"));
    EXPECT_TRUE(window->view().isVisible());
    EXPECT_TRUE(window->view().windowStates() & Qt::WindowMaximized);
    // Each side is limited on its own: an available area of 1366 by 690 gives a minimum of 1024 by
    // 690.
    EXPECT_EQ(window->view().minimumSize(), QSize(1024, 700).boundedTo(window->view().screen()->availableSize()));
}

TEST_F(MainWindowTest, AnApplicationThatCannotStartFailsTheOpen)
{
    MainWindow other({}, std::make_unique<test::RecordingOutput>());
    EXPECT_FALSE(other.open(&failToStart));
}

TEST_F(MainWindowTest, ATrackPlayedToItsEndIsAnnouncedOnceAndNothingAfterItClosed)
{
    ASSERT_TRUE(callAudio("open", QStringLiteral("/music/a.mp3")).toBool());
    output.endings.add({});
    test::processEvents();
    EXPECT_EQ(ended, 1);

    // The count must stay at 1: an ending that arrives after the stop belongs to no open track.
    callAudio("stop");
    output.endings.add({});
    test::processEvents();
    EXPECT_EQ(ended, 1);
}

TEST_F(MainWindowTest, GoingAwayClosesTheTrackFirstAndReleasesBothChannels)
{
    ASSERT_TRUE(callAudio("open", QStringLiteral("/music/a.mp3")).toBool());
    // Copies of weak pointers, taken while the host is there; they own nothing, so expired() shows
    // whether the window's teardown dropped the last owner.
    auto channels = std::make_pair(g_host->windowChannel, g_host->audioChannel);
    output.take();
    window.reset();
    EXPECT_EQ(output.commands, (std::vector<std::string>{"stop", "released"}));
    EXPECT_TRUE(channels.first.expired());
    EXPECT_TRUE(channels.second.expired());
}

TEST_F(MainWindowTest, ClosingWaitsForTheApplicationsExitRequest)
{
    bool mayExit = false;
    int asked = 0;
    g_host->exitRequested = [&]() -> QCoro::Task<> {
        ++asked;
        // The flag is passed as a parameter because a coroutine keeps its parameters in its frame,
        // while captures live in the lambda object, here a temporary that is gone after the first
        // suspension.
        return [](bool* allowed) -> QCoro::Task<> {
            while (!*allowed) {
                auto waiting = QCoro::sleepFor(std::chrono::milliseconds(10));
                co_await waiting;
            }
        }(&mayExit);
    };
    window->requestClose();
    window->requestClose();
    // The condition is never met, so the loop runs for the whole 100 ms, time enough for a second
    // question or an early close to show.
    test::runUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->view().isVisible());

    mayExit = true;
    EXPECT_TRUE(test::runUntil([&] { return !window->view().isVisible(); }));
}

TEST_F(MainWindowTest, AnExitRequestAnsweredAtOnceClosesTheWindow)
{
    // A host that never started has nothing to shut down.
    g_host->exitRequested = []() -> QCoro::Task<> { co_return; };
    window->requestClose();
    EXPECT_TRUE(test::runUntil([&] { return !window->view().isVisible(); }));
}

} // namespace
} // namespace ostrel
