// The audio channel's command handling over an output that records its commands.
#include "audio_channel.h"

#include "host/music/recording_output.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QVariantMap>

namespace ostrel {
namespace {

using Commands = std::vector<std::string>;

// Drives the channel by method name and argument, as a caller of the handler would, and checks
// both its answers and the commands that reach the output. Every test gets a fresh output and a
// channel built on it, so no track is open at its start. The output notes its commands in order,
// and `take` empties that list, so a test clears it first and then compares only what the next
// call caused. The tests also steer the output: which commands fail, which files do not play, and
// what it reports as its state.
class AudioChannelTest : public ::testing::Test {
protected:
    test::RecordingOutput output;
    AudioChannelHandler channel{output};

    QVariant call(const char* method, const QVariant& argument = {})
    {
        const MethodReply reply = test::runTask(channel.handle(QString::fromLatin1(method), argument));
        EXPECT_TRUE(reply.implemented) << method;
        return reply.value;
    }
    void openTrack()
    {
        // An ASSERT in a helper leaves only the helper, so the test itself would go on after a
        // failed open. Taking the commands afterwards keeps the open out of later comparisons.
        ASSERT_TRUE(call("open", QStringLiteral("/music/Ünïcode song.mp3")).toBool());
        output.take();
    }
};

TEST_F(AudioChannelTest, AnOpenedTrackGetsTheVolumeSetWhileNoneWasOpen)
{
    // The volume is held to 0 to 1000: 1500 is kept as 1000 and -5 as 0. The last value, 640, is
    // the one the open below must pass on.
    for (const auto& [asked, kept] : std::vector<std::pair<int, int>>{{1500, 1000}, {-5, 0}, {640, 640}}) {
        EXPECT_TRUE(call("setVolume", asked).toBool());
        EXPECT_EQ(channel.volume(), kept);
    }
    // With no track open a new volume is only remembered; the output hears of it right after the
    // open.
    EXPECT_TRUE(output.commands.empty());
    EXPECT_TRUE(call("open", QStringLiteral("/music/Ünïcode song.mp3")).toBool());
    EXPECT_EQ(output.commands, (Commands{"open Ünïcode song.mp3", "setVolume 640"}));
}

TEST_F(AudioChannelTest, AVolumeThatIsNoWholeNumberLeavesItAsItWas)
{
    EXPECT_EQ(channel.volume(), 800);
    // The argument's type decides, not its value: even 900 as a qint64 is ignored. The call still
    // answers true.
    for (const QVariant& argument : {QVariant(QStringLiteral("900")), QVariant(qint64(900)), QVariant(0.5), QVariant()})
        EXPECT_TRUE(call("setVolume", argument).toBool());
    EXPECT_EQ(channel.volume(), 800);
}

TEST_F(AudioChannelTest, SeekingGoesOnPlayingOnlyWhenItWasPlaying)
{
    openTrack();
    call("play");
    output.take();
    EXPECT_TRUE(call("seek", 61'000).toBool());
    // The channel asks for the status before it seeks, and that decides whether a play follows.
    EXPECT_EQ(output.commands, (Commands{"status", "seek 61000", "play"}));

    call("pause");
    output.take();
    EXPECT_TRUE(call("seek", 0).toBool());
    EXPECT_EQ(output.commands, (Commands{"status", "seek 0"}));

    // Positions follow the same rule as volumes: a qint64 or a string is refused, here with false.
    EXPECT_FALSE(call("seek", qint64(5)).toBool());
    EXPECT_FALSE(call("seek", QStringLiteral("5")).toBool());
}

TEST_F(AudioChannelTest, PlayPauseAndSeekAnswerTheirCommandsResult)
{
    openTrack();
    output.failing = {"play", "pause", "seek"};
    EXPECT_FALSE(call("play").toBool());
    EXPECT_FALSE(call("pause").toBool());
    EXPECT_FALSE(call("seek", 1000).toBool());

    // Playing on after a seek is not part of its answer.
    output.failing = {"play"};
    // Set by hand, as the play above failed: the seek must find the output playing to try playing
    // on.
    output.playing = true;
    output.take();
    EXPECT_TRUE(call("seek", 2000).toBool());
    EXPECT_EQ(output.commands, (Commands{"status", "seek 2000", "play"}));
    EXPECT_FALSE(call("play").toBool());

    output.failing.clear();
    EXPECT_TRUE(call("play").toBool());
    EXPECT_TRUE(call("pause").toBool());
}

TEST_F(AudioChannelTest, WithoutATrackPlayPauseAndSeekAnswerFalseAndStatusIsEmpty)
{
    openTrack();
    EXPECT_TRUE(call("stop").toBool());
    EXPECT_EQ(output.commands, (Commands{"stop"}));
    output.take();

    EXPECT_FALSE(call("play").toBool());
    EXPECT_FALSE(call("pause").toBool());
    EXPECT_FALSE(call("seek", 10).toBool());
    // Stopping with nothing open still succeeds, and the check at the end shows that it sends no
    // second command.
    EXPECT_TRUE(call("stop").toBool());
    const QVariantMap status = call("status").toMap();
    EXPECT_EQ(status, (QVariantMap{{"position", qint64(0)}, {"length", qint64(0)}, {"playing", false}}));
    EXPECT_TRUE(output.commands.empty());
}

TEST_F(AudioChannelTest, StatusReportsTheOutputsPositionLengthAndPlaying)
{
    openTrack();
    call("play");
    output.reply.position = std::chrono::milliseconds(1234);
    // More milliseconds than 32 bits hold (2'147'483'647 at most), so a length cut to an int on
    // its way would show.
    output.reply.length = std::chrono::milliseconds(5'000'000'000);
    const QVariantMap status = call("status").toMap();
    // Checked apart, because QVariant compares numbers across types: an int 1234 would pass the
    // map's comparison too.
    EXPECT_EQ(status.value("position").typeId(), QMetaType::LongLong);
    EXPECT_EQ(status, (QVariantMap{{"position", qint64(1234)}, {"length", qint64(5'000'000'000)}, {"playing", true}}));
}

TEST_F(AudioChannelTest, OpeningClosesTheTrackBeforeAndAFailedOpenLeavesNoneOpen)
{
    openTrack();
    output.unplayable.insert(QStringLiteral("broken.mp3"));
    EXPECT_FALSE(call("open", QStringLiteral("/music/broken.mp3")).toBool());
    // The old track is stopped before the new one is tried, so the failure cannot fall back to it.
    EXPECT_EQ(output.commands, (Commands{"stop", "open broken.mp3"}));
    EXPECT_FALSE(channel.trackOpen());

    openTrack();
    // An argument that is no string fails before any open is sent, yet it closes the current track
    // all the same.
    EXPECT_FALSE(call("open", 42).toBool());
    EXPECT_EQ(output.commands, (Commands{"stop"}));
    EXPECT_FALSE(channel.trackOpen());
}

TEST_F(AudioChannelTest, OtherMethodNamesAreNotImplemented)
{
    // Names must match exactly, case included. `call` is no use here, as it expects each method to
    // be implemented.
    for (const char* name : {"Play", "close", "volume"})
        EXPECT_FALSE(test::runTask(channel.handle(QString::fromLatin1(name), {})).implemented) << name;
}

} // namespace
} // namespace ostrel
