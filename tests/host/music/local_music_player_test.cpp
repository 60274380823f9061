/*
 * Drives the player through its own calls, the song queue and the library settings, and checks the
 * exact commands that reach a recording output as well as the state the player shows. Time is
 * moved by hand, so polls and delays happen only in passTime(). take() hands over the commands so
 * far and empties the list, so each check sees just what came since the last one. Most tests call
 * startOff() first and then turn playing on.
 */
#include "host/music/local_music_player.h"

#include <gtest/gtest.h>

#include "host/music/recording_output.h"
#include "host/music/song_fixture.h"
#include "support/manual_time.h"

namespace ostrel {
namespace {

using namespace test;
using Commands = std::vector<std::string>;
using namespace std::chrono_literals;

class LocalMusicPlayerTest : public SongFixture {
protected:
    ManualTime time{now};
    RecordingOutput output;
    // Comes last because it is built from the output and the timers above, and so is also
    // destroyed before them.
    LocalMusicPlayer player{songs, library, settings, bus, output, time.timers()};

    void TearDown() override
    {
        // The player is shut down and its pending work run out while the fixture's database is
        // still there.
        runTask(player.dispose());
        settle();
        SongFixture::TearDown();
    }

    // Lets queued events and the chains of database reads they start run to their ends: each
    // round trip to the database worker lets one more read of a chain finish.
    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            processEvents();
            runTask(db.run([](Connection&) {}));
        }
        // Handles what the last round trip queued.
        processEvents();
    }
    void startOff()
    {
        runTask(player.start());
        // The "stop" is the last command of starting while off. Taking the list after it leaves
        // the test with an empty one.
        ASSERT_TRUE(runUntil([&] { return !output.commands.empty() && output.commands.back() == "stop"; }));
        output.take();
    }
    // On, with house music playing the only track of "A" or "B".
    void turnOn()
    {
        runTask(library.setPlaysHere(true, std::nullopt));
        // Needs at least one track, or no song ever comes up. Settling afterwards lets the
        // commands for opening and playing it arrive.
        ASSERT_TRUE(runUntil([&] { return player.state().song.has_value(); }));
        settle();
    }
    void passTime(std::chrono::milliseconds by)
    {
        time.advance(by);
        settle();
    }
};

TEST_F(LocalMusicPlayerTest, StartsOffWithTheStoredVolumeAndStopsOnce)
{
    runTask(player.start());
    ASSERT_TRUE(runUntil([&] { return output.commands.size() == 2; }));
    runTask(settings.setValue(QStringLiteral("houseMusic"), QStringLiteral("1")));
    runTask(player.start());
    settle();
    EXPECT_EQ(output.take(), (Commands{"setVolume 800", "stop"})) << "other settings and a second start change nothing";
    EXPECT_EQ(player.state(), LocalPlayerState{});
}

TEST_F(LocalMusicPlayerTest, StoredVolumesAreClampedOrReplaced)
{
    // The output takes thousandths: 0.25 becomes 250. Values outside 0 to 1 go to the nearer
    // limit, and text that is no number gives the default, 0.8.
    const struct {
        const char* stored;
        const char* sent;
    } cases[] = {{"1.5", "setVolume 1000"}, {"loud", "setVolume 800"}, {"0.25", "setVolume 250"}, {"-1", "setVolume 0"}};
    for (const auto& c : cases) {
        runTask(settings.setValue(QString::fromLatin1(LocalMusicPlayer::kVolumeKey), QString::fromLatin1(c.stored)));
        RecordingOutput fresh;
        LocalMusicPlayer other{songs, library, settings, bus, fresh, time.timers()};
        runTask(other.start());
        EXPECT_EQ(fresh.commands.at(0), c.sent) << c.stored;
        // Disposed of in each round, as the output it uses ends with the round.
        runTask(other.dispose());
    }
}

TEST_F(LocalMusicPlayerTest, TurningOnPlaysTheQueueAndEachEndMovesItOn)
{
    addTracks({"A", "B"});
    startOff();
    turnOn();
    // Either track may come first, so the title is read from the state instead of being assumed.
    const QString first = player.state().song->title;
    EXPECT_TRUE(player.state().song->house);
    EXPECT_EQ(output.take(), (Commands{"open " + utf8(first) + ".wav", "play", "status"}));
    EXPECT_TRUE(player.state().playing);

    output.reply = AudioStatus{180s, true, 12'345ms};
    // The first poll came right after "play", so one second adds two more, and the state takes its
    // position and length from their reply.
    passTime(1s);
    EXPECT_EQ(output.take(), (Commands{"status", "status"})) << "polled every 500 ms";
    EXPECT_EQ(player.state().position, 12'345ms);
    EXPECT_EQ(player.state().length, 180s);

    // Stands for the output reporting that the file has played to its end.
    output.endings.add({});
    settle();
    ASSERT_NE(player.state().song->title, first) << "the other track was not played within the hour";
    EXPECT_EQ(output.take(), (Commands{"open " + utf8(player.state().song->title) + ".wav", "play", "status"}));
}

TEST_F(LocalMusicPlayerTest, ASongAskedForByNameShowsWithoutPlaying)
{
    runTask(library.setHouseMusic(false, std::nullopt));
    startOff();
    runTask(library.setPlaysHere(true, std::nullopt));
    settle();
    EXPECT_EQ(player.state().song, std::nullopt) << "with house music off nothing plays";
    const SongRequest byName = runTask(songs.request(table1, QStringLiteral("p1"), QStringLiteral("Humming"), {}));
    // Makes the request the current song by hand. No track was added for it, so the state shows
    // its title but nothing is opened.
    runTask(songs.setStatus(byName.id, QStringLiteral("playing")));
    settle();
    EXPECT_EQ(player.state().song->title, QStringLiteral("Humming"));
    EXPECT_FALSE(player.state().playing);
    EXPECT_EQ(output.take(), (Commands{"stop"}));
}

TEST_F(LocalMusicPlayerTest, AFileThatCannotBeOpenedIsPassedOverAfterASecondAndAHalf)
{
    addTracks({"A", "B"});
    output.unplayable = {QStringLiteral("A.wav"), QStringLiteral("B.wav")};
    // Leaves only the two requests to play, so the order is A, B and then nothing.
    runTask(library.setHouseMusic(false, std::nullopt));
    startOff();
    const SongRequest a = ask(table1, "p1", "A");
    ask(table2, "p2", "B");
    runTask(library.setPlaysHere(true, std::nullopt));
    settle();
    EXPECT_EQ(player.state().song->id, a.id);
    EXPECT_FALSE(player.state().canPlay);
    EXPECT_EQ(output.take(), (Commands{"open A.wav"}));

    // One millisecond short of the limit the failed song must still be shown.
    passTime(1499ms);
    EXPECT_EQ(player.state().song->id, a.id);
    passTime(1ms);
    EXPECT_EQ(player.state().song->title, QStringLiteral("B"));
    EXPECT_EQ(songs.queue().back().status, QStringLiteral("played")) << "the failed song counts as played";
    passTime(1500ms);
    EXPECT_EQ(player.state().song, std::nullopt);
    // Polling goes on during the wait: each failed song gets polls at 500, 1000 and 1500 ms, and
    // is passed over at the last. Unlike a song that opens, it gets none right after "open".
    EXPECT_EQ(output.take(), (Commands{"status", "status", "status", "open B.wav", "status", "status", "status", "stop"}));
}

TEST_F(LocalMusicPlayerTest, APauseOutlivesTheSong)
{
    addTracks({"A", "B"});
    startOff();
    turnOn();
    output.take();
    runTask(player.togglePause());
    EXPECT_FALSE(player.state().playing);
    runTask(player.next());
    settle();
    EXPECT_EQ(output.take(), (Commands{"pause", "open " + utf8(player.state().song->title) + ".wav", "status"}))
        << "the next song is opened, not played";
    EXPECT_FALSE(player.state().playing);
    // The file is already open, so resuming sends "play" alone.
    runTask(player.togglePause());
    EXPECT_EQ(output.take(), (Commands{"play"}));
    EXPECT_TRUE(player.state().playing);
}

TEST_F(LocalMusicPlayerTest, AnOpenThatEndsAfterALaterSongStartedIsDropped)
{
    addTracks({"A", "B"});
    runTask(library.setHouseMusic(false, std::nullopt));
    startOff();
    ask(table1, "p1", "A");
    ask(table2, "p2", "B");
    // Set before playing is turned on, so that the open of A is held and next() can overtake it.
    output.openGate.emplace();
    output.openGate->start();
    runTask(library.setPlaysHere(true, std::nullopt));
    ASSERT_TRUE(runUntil([&] { return output.commands.size() == 1; }));
    runTask(player.next());
    ASSERT_TRUE(runUntil([&] { return output.commands.size() == 2; }));
    output.openGate->finish();
    settle();
    // Both opens were sent, but "play" and "status" come once, for B. If the late end of A's open
    // also counted, they would appear twice.
    EXPECT_EQ(output.take(), (Commands{"open A.wav", "open B.wav", "play", "status"}));
    EXPECT_EQ(player.state().song->title, QStringLiteral("B"));
}

TEST_F(LocalMusicPlayerTest, PreviousEarlyPlaysTheLastSongLaterRestartsThisOne)
{
    addTracks({"A", "B"});
    startOff();
    turnOn();
    const QString first = player.state().song->title;
    runTask(player.next());
    settle();
    output.take();

    output.reply = AudioStatus{180s, true, 10s};
    // The player learns the new position only from a poll, so one interval must pass before
    // previous() can act on it.
    passTime(500ms);
    runTask(player.previous());
    EXPECT_EQ(output.take(), (Commands{"status", "seek 0"}));
    EXPECT_EQ(player.state().position, 0s);

    // At 10 s previous() went back to the start of the song, at 2 s it changes songs. The limit
    // lies somewhere between and is not fixed by this test.
    output.reply = AudioStatus{180s, true, 2s};
    passTime(500ms);
    runTask(player.previous());
    settle();
    EXPECT_EQ(player.state().song->title, first);
}

TEST_F(LocalMusicPlayerTest, VolumeIsSentAndStoredOnlyWhenSaved)
{
    startOff();
    runTask(player.setVolume(0.6));
    runTask(player.setVolume(0.3, false));
    // Sent in whole milliseconds, cut and not rounded: 61,999.999 ms becomes 61999, not 62000.
    runTask(player.seek(61'999'999us));
    EXPECT_EQ(output.take(), (Commands{"setVolume 600", "setVolume 300", "seek 61999"}));
    // The later 0.3 was sent with saving off, so the stored value is still 0.6, written with two
    // decimals, while the state shows 0.3.
    EXPECT_EQ(runTask(settings.getValue(QString::fromLatin1(LocalMusicPlayer::kVolumeKey))), QStringLiteral("0.60"));
    EXPECT_DOUBLE_EQ(player.state().volume, 0.3);
}

TEST_F(LocalMusicPlayerTest, AnEndWithNothingLoadedAndTurningOffStopEverything)
{
    addTracks({"A"});
    startOff();
    // An end reported while nothing is loaded must not start a song.
    output.endings.add({});
    settle();
    EXPECT_TRUE(output.take().empty());
    EXPECT_EQ(songs.nowPlaying(), std::nullopt);

    turnOn();
    output.take();
    runTask(library.setPlaysHere(false, std::nullopt));
    ASSERT_TRUE(runUntil([&] { return !player.state().song; }));
    // Four polling intervals, so a timer left running would show up as extra "status" commands.
    passTime(2s);
    EXPECT_EQ(output.take(), (Commands{"stop"})) << "and no more polls";
    EXPECT_FALSE(player.state().playing);
}

} // namespace
} // namespace ostrel
