// The application's side of the program's channels: replies read back, "ended" passed on, and
// nothing but empty answers once the program has released a channel.
#include "app/root/shell_channels.h"

#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace ostrel {
namespace {

// A shell side that answers every call with the value given for its method.
std::shared_ptr<MethodChannel> channelAnswering(QVariantMap replies, QStringList* calls)
{
    auto channel = std::make_shared<MethodChannel>(QStringLiteral("test"));
    // The replies are copied into the handler, but calls is a bare pointer, so the caller's list
    // must live as long as the handler can be called.
    channel->serveShell([replies, calls](QString method, QVariant argument) {
        *calls << method + QLatin1Char(' ') + argument.toString();
        // The call is noted before this check, so methods without a reply appear in the list too.
        if (!replies.contains(method))
            return answered(MethodReply::notImplemented());
        return answered(MethodReply::success(replies.value(method)));
    });
    return channel;
}

TEST(ShellAudioOutput, SendsTheCommandsAndReadsTheStatusMap)
{
    QStringList calls;
    auto channel = channelAnswering({{"open", true},
                                     {"seek", true},
                                     {"setVolume", true},
                                     {"status", QVariantMap{{"position", qint64(1500)}, {"length", qint64(90'000)}, {"playing", true}}}},
                                    &calls);
    ShellAudioOutput output(channel);
    EXPECT_TRUE(test::runTask(output.open(QStringLiteral("/music/é.mp3"))));
    EXPECT_TRUE(test::runTask(output.seek(std::chrono::milliseconds(61'000))));
    // "play" has no entry among the replies, so the shell answers that it is not implemented, and
    // the output turns that into false instead of an error.
    EXPECT_FALSE(test::runTask(output.play())) << "a method the program does not serve";
    test::runTask(output.setVolume(700));
    const AudioStatus status = test::runTask(output.status());
    // The fields run length, playing, position, so 90'000 comes first although the map names the
    // position first.
    EXPECT_EQ(status, (AudioStatus{std::chrono::milliseconds(90'000), true, std::chrono::milliseconds(1500)}));
    // The seek time travels as a plain count of milliseconds. A call without an argument leaves a
    // blank after its name, as in "play ".
    EXPECT_EQ(calls, QStringList({"open /music/é.mp3", "seek 61000", "play ", "setVolume 700", "status "}));
}

TEST(ShellAudioOutput, PassesEndedOnWhileItLives)
{
    QStringList calls;
    auto channel = channelAnswering({}, &calls);
    int ended = 0;
    {
        ShellAudioOutput output(channel);
        const Subscription listening = output.ended().listen([&ended](std::monostate) { ++ended; });
        // This call goes the other way, from the program to the application; "implemented" tells
        // whether a handler there took it.
        EXPECT_TRUE(test::runTask(channel->callApplication(QStringLiteral("ended"))).implemented);
        EXPECT_FALSE(test::runTask(channel->callApplication(QStringLiteral("other"))).implemented);
        // Lets queued deliveries run before the count is checked; a count of 1 also shows that
        // "other" raised nothing.
        test::processEvents();
        EXPECT_EQ(ended, 1);
    }
    // The output left its scope and its handler went with it, so the same call now finds nobody to
    // answer.
    EXPECT_FALSE(test::runTask(channel->callApplication(QStringLiteral("ended"))).implemented);
}

TEST(ShellChannels, OnceTheProgramReleasedTheChannelsNothingOpensAndFullScreenReportsTheWindowGone)
{
    QStringList calls;
    auto channel = channelAnswering({{"open", true}, {"setFullScreen", true}}, &calls);
    ShellAudioOutput output(channel);
    ShellWindowChannel window(channel);
    EXPECT_EQ(test::runTask(window.setFullScreen(true)), std::optional<bool>(true));
    // The output and the window do not keep the channel alive. From here "open" gives false,
    // though the replies still hold true for it.
    channel.reset();

    EXPECT_FALSE(test::runTask(output.open(QStringLiteral("/music/a.mp3"))));
    EXPECT_EQ(test::runTask(output.status()), AudioStatus{});
    // Audio calls fall back to empty values, but a window call throws, so its caller learns that
    // the window is gone.
    EXPECT_THROW(test::runTask(window.setFullScreen(false)), WindowChannelError);
}

} // namespace
} // namespace ostrel
