// The common dialogs awaited from C++ over a real window, and the full-screen state.
#include "dialog_window.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/full_screen.h"
#include "host/ui/kit/kit_setup.h"
#include "host/ui/kit/link_qr.h"
#include "run_task.h"

#include <QCoro/QCoroTimer>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace ostrel {
namespace {

class Dialogs : public ::testing::Test {
protected:
    test::DialogWindow ui;
};

TEST_F(Dialogs, PromptChecks)
{
    // Both bounds are allowed: 20 passes and 25 does not. An empty text gets its own message
    // rather than the range.
    EXPECT_EQ(numberCheck(QStringLiteral("25"), 1, 20), QStringLiteral("Enter 1–20"));
    EXPECT_EQ(numberCheck(QString(), 1, 20), QStringLiteral("Enter a number"));
    EXPECT_EQ(numberCheck(QStringLiteral("07"), 1, 20), QString());
    EXPECT_EQ(numberCheck(QStringLiteral("20"), 1, 20), QString());
    // Blanks count as empty. The flag makes an empty answer acceptable, and the last argument
    // replaces the usual message.
    EXPECT_EQ(requiredCheck(QStringLiteral("   "), false, {}), QStringLiteral("Required"));
    EXPECT_EQ(requiredCheck(QStringLiteral("   "), false, QStringLiteral("Enter a reason")), QStringLiteral("Enter a reason"));
    EXPECT_EQ(requiredCheck(QStringLiteral("   "), true, {}), QString());
}

TEST_F(Dialogs, PromptNumberStaysOpenOnABadNumberAndGivesTheGoodOne)
{
    // The outer optional tells whether the prompt has answered at all, the inner one whether it
    // gave a number or was dismissed.
    std::optional<std::optional<int>> answer;
    // The lambda is kept in a variable because a coroutine reaches the captures through the
    // closure object. Called as a temporary, it would be gone when the coroutine resumes.
    const auto askingBody = [&]() -> QCoro::Task<> {
        auto prompt = promptNumber(ui.screen, QStringLiteral("Guests"), 2, 1, 20);
        answer = co_await prompt;
    };
    // A QCoro task starts running when it is called, so the prompt is already under way before the
    // loop runs.
    auto asking = askingBody();
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    QObject* dialog = ui.openDialogs().front();
    QObject* field = dialog->property("field").value<QObject*>();

    // 25 lies outside 1 to 20, so submit must show the message and leave the coroutine waiting.
    field->setProperty("text", QStringLiteral("25"));
    QMetaObject::invokeMethod(dialog, "submit");
    EXPECT_EQ(dialog->property("message").toString(), QStringLiteral("Enter 1–20"));
    EXPECT_FALSE(answer);

    field->setProperty("text", QStringLiteral("07"));
    QMetaObject::invokeMethod(dialog, "submit");
    ASSERT_TRUE(test::runUntil([&] { return answer.has_value(); }));
    // The first star takes the outer optional, the second the number; "07" reads as 7.
    EXPECT_EQ(**answer, 7);
}

TEST_F(Dialogs, ConfirmGivesFalseOnEscapeAndPopIfCurrentSparesADialogBelowAnother)
{
    std::optional<bool> first;
    std::optional<bool> second;
    const auto askingFirstBody = [&]() -> QCoro::Task<> {
        auto asking = confirm(ui.screen, QStringLiteral("Delete?"), QStringLiteral("Sure?"), QStringLiteral("Delete"), {}, true);
        first = co_await asking;
    };
    auto askingFirst = askingFirstBody();
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    QObject* below = ui.openDialogs().front();
    const auto askingSecondBody = [&]() -> QCoro::Task<> {
        auto asking = confirm(ui.screen, QStringLiteral("Print?"), QString(), QStringLiteral("Print"));
        second = co_await asking;
    };
    auto askingSecond = askingSecondBody();
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 2; }));

    // The second dialog lies on top, so popping the first is refused and changes nothing. Once the
    // upper one is closed, the same call succeeds and its true becomes the first question's
    // answer.
    EXPECT_FALSE(popIfCurrent(below, true));
    // Closing without a choice must answer false, not leave the caller waiting.
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    ASSERT_TRUE(test::runUntil([&] { return second.has_value(); }));
    EXPECT_FALSE(*second);
    EXPECT_TRUE(popIfCurrent(below, true));
    ASSERT_TRUE(test::runUntil([&] { return first.has_value(); }));
    EXPECT_TRUE(*first);
}

TEST_F(Dialogs, ADialogWhoseScreenIsGoneGivesNothing)
{
    std::optional<std::optional<QString>> answer;
    const auto askingBody = [&]() -> QCoro::Task<> {
        auto prompt = promptText(ui.screen, QStringLiteral("Name"));
        answer = co_await prompt;
    };
    auto asking = askingBody();
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    // Destroying the window takes the open dialog with it. The waiting coroutine must still
    // resume, with the inner optional empty, or its caller would hang for good.
    ui.window.reset();
    ASSERT_TRUE(test::runUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}

// A window channel whose answers the test releases one by one.
class HeldChannel : public WindowChannel {
public:
    std::deque<bool> asked;
    bool state = false;
    bool fail = false;
    // How many requests may finish: request n waits until this reaches n.
    int released = 0;

    QCoro::Task<std::optional<bool>> setFullScreen(bool on) override
    {
        // Recorded before the first suspension, so the test sees the request as soon as the call
        // returns.
        asked.push_back(on);
        // Taken before waiting, since later calls lengthen the queue while this one sleeps.
        const int turn = int(asked.size());
        while (released < turn) {
            // Sleeping hands control back to the event loop, where the test can raise the released
            // count.
            auto pause = QCoro::sleepFor(std::chrono::milliseconds(1));
            co_await pause;
        }
        // Read after the wait, so a failure set before the release also strikes a request already
        // made.
        if (fail)
            throw WindowChannelError("no window");
        state = on;
        co_return state;
    }
};

TEST(FullScreenState, QuickTogglesSendTheKnownStatesOppositeAndFailuresChangeNothing)
{
    FullScreen fullScreen(nullptr);
    auto channel = std::make_unique<HeldChannel>();
    HeldChannel* held = channel.get();

    // Without a channel the request finishes and the state stays off.
    auto nothing = fullScreen.set(true);
    test::runTask(std::move(nothing));
    EXPECT_FALSE(fullScreen.on());

    fullScreen.setChannel(std::move(channel));
    // No answer has come when the second toggle runs, so both see "off" and both ask for true. Had
    // the first toggle changed the state ahead of its answer, the second would ask for false.
    fullScreen.toggle();
    fullScreen.toggle();
    EXPECT_EQ(held->asked, (std::deque<bool>{true, true}));
    held->released = 2;
    ASSERT_TRUE(test::runUntil([&] { return fullScreen.on(); }));

    held->fail = true;
    auto failing = fullScreen.set(false);
    // The third request asks for false and fails, so the state stays at the last one the channel
    // confirmed.
    held->released = 3;
    test::runTask(std::move(failing));
    EXPECT_TRUE(fullScreen.on());
}

TEST(LinkQr, LinksBecomeLevelMCodesInTheSmallestVersion)
{
    // At level M version 1 (21 modules) holds 14 bytes and version 2 (25 modules) 26.
    const QImage code = qrImage(QStringLiteral("http://10.0.0.2/m/4F7K"));
    ASSERT_FALSE(code.isNull());
    // The link has 22 bytes, too many for version 1, so it takes version 2 with 25 modules. One
    // pixel per module and a quiet margin of four on each side give 33.
    EXPECT_EQ(code.width(), 25 + 8);
    EXPECT_EQ(code.pixelIndex(0, 0), 0);
    // The first pixel inside the margin is the corner of a finder pattern, which is always dark.
    EXPECT_EQ(code.pixelIndex(4, 4), 1);
    EXPECT_EQ(qrImage(QStringLiteral("hi")).width(), 21 + 8);
}

} // namespace
} // namespace ostrel
