/*
 * Checks the queue of song requests: who may ask, how votes order the waiting songs, and what
 * plays next. Requests, votes and staff commands change the queue, while advance, finished and
 * previous move the playing song. The tests read the outcome from the queue, the song now playing
 * and the activity log, and compare refusals by their code. Tracks have to be scanned before they
 * can be requested, and time passes only when a test moves the clock.
 */
#include "host/music/song_service.h"

#include "core/protocol.h"

#include <gtest/gtest.h>

#include "host/music/song_fixture.h"

namespace ostrel {
namespace {

using namespace test;

// Gives the code of the ProtocolException that fn throws, or an empty string when fn goes through.
// Other exceptions pass on and fail the test.
template <typename Fn>
QString refusedCode(Fn fn)
{
    try {
        fn();
    } catch (const ProtocolException& e) {
        return e.code();
    }
    return {};
}

using SongServiceTest = SongFixture;

TEST_F(SongServiceTest, ARepeatedFreeTextRequestIsAVoteAndVotesCountTables)
{
    const SongRequest first = runTask(songs.request(table1, QStringLiteral("p1"), QStringLiteral(" Hello "), QStringLiteral("Adele")));
    // Spaces around the text and letter case do not count, so this matches the first request and
    // adds the vote of table 2 instead of a second song.
    const SongRequest again = runTask(songs.request(table2, QStringLiteral("p2"), QStringLiteral("HELLO"), QStringLiteral("adele")));
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.votes(), 2);

    runTask(songs.vote(first.id, QStringLiteral("p2"), true, table2));
    runTask(songs.vote(first.id, QStringLiteral("p3"), true, table2));
    EXPECT_EQ(songs.queue().at(0).votes(), 2) << "one phone once, and a second phone of a table adds nothing";
    runTask(songs.vote(first.id, QStringLiteral("p2"), false, table2));
    runTask(songs.vote(first.id, QStringLiteral("p3"), false, table2));
    // With both phones of table 2 withdrawn, the vote that came with table 1's own request is
    // left.
    EXPECT_EQ(songs.queue().at(0).votes(), 1);

    // The fields "mine" and "voted" are worked out for the phone and table passed in, here those
    // that made the request.
    const Json json = songs.forPhones().at(0).toJsonFor(QStringLiteral("p1"), table1);
    EXPECT_EQ(json.dump(), R"({"id":1,"title":"Hello","artist":"Adele","table":"1","mine":true,"votes":1,"voted":true,"status":"queued","house":false})");
    EXPECT_EQ(refusedCode([&] { runTask(songs.vote(99, QStringLiteral("p1"), true, table1)); }), "not_available");
}

TEST_F(SongServiceTest, FreeTextIsCutFilteredAndMustNotBeEmpty)
{
    setRestaurant(true, {QStringLiteral("darn")});
    // The emoji takes two UTF-16 units, the 60th and 61st. A cut at 60 lands between them, so the
    // whole emoji goes and 59 letters stay.
    const QString longTitle = QString(59, u'a') + QStringLiteral("🎵 and more");
    const SongRequest r = runTask(songs.request(table1, QStringLiteral("p1"), longTitle, QStringLiteral("darn band")));
    EXPECT_EQ(r.title, QString(59, u'a')) << "the cut never splits the emoji's surrogate pair";
    EXPECT_EQ(r.artist, QStringLiteral("**** band"));
    EXPECT_EQ(refusedCode([&] { runTask(songs.request(table1, QStringLiteral("p1"), QStringLiteral("  "), {})); }), "bad_request");

    setRestaurant(false);
    EXPECT_EQ(refusedCode([&] { runTask(songs.request(table1, QStringLiteral("p1"), QStringLiteral("x"), {})); }), "feature_off");
    // The song was accepted while requests were on; switching them off stops votes for it as well
    // as new requests.
    EXPECT_EQ(refusedCode([&] { runTask(songs.vote(r.id, QStringLiteral("p2"), true, table2)); }), "feature_off");
}

TEST_F(SongServiceTest, ATableWaitsWithAtMostThreeSongs)
{
    addTracks({"A", "B", "C", "D"});
    ask(table1, "p1", "A");
    ask(table1, "p1", "B");
    const SongRequest c = ask(table1, "p1", "C");
    // Another phone of the same table is refused too, so the limit belongs to the table and not to
    // the phone.
    EXPECT_EQ(refusedCode([&] { ask(table1, "p9", "D"); }), "too_fast");
    runTask(songs.request(table2, QStringLiteral("p2"), QStringLiteral("Other"), {}));
    EXPECT_NO_THROW(runTask(songs.vote(c.id, QStringLiteral("p1"), true, table1))) << "votes are not limited";

    // Once C plays, A and B are the two that wait, which leaves room for D as the third.
    runTask(songs.setStatus(c.id, QStringLiteral("playing")));
    EXPECT_NO_THROW(ask(table1, "p1", "D")) << "a playing song no longer waits";
}

TEST_F(SongServiceTest, RequestsOfOneTableAtOnceCannotPassTheLimit)
{
    addTracks({"A", "B", "C", "D", "E"});
    std::vector<QCoro::Task<SongRequest>> asking;
    // All five tasks are started before one is awaited, so they overlap. If the limit were checked
    // before a pause and the song added after it, each could see room and all five would get in.
    for (const char* title : {"A", "B", "C", "D", "E"})
        asking.push_back(songs.requestTrack(table1, QStringLiteral("p1"), trackNamed(title)));
    int refused = 0;
    // A refusal surfaces when its task is awaited. Each match adds 1, so three accepted songs
    // leave a count of 2.
    for (auto& task : asking)
        refused += refusedCode([&] { runTask(std::move(task)); }) == QStringLiteral("too_fast");
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(songs.queue().size(), 3u);
}

TEST_F(SongServiceTest, WaitingSongsPlayByVotesThenByAge)
{
    addTracks({"A", "B", "C"});
    const SongRequest a = ask(table1, "p1", "A");
    const SongRequest b = ask(table1, "p1", "B");
    const SongRequest c = ask(table1, "p1", "C");
    runTask(songs.vote(b.id, QStringLiteral("p2"), true, table2));
    runTask(songs.vote(c.id, QStringLiteral("p2"), true, table2));
    // B and C have two votes each and A has one. B was asked for before C, which settles their
    // tie.
    EXPECT_EQ(shown(), (std::vector<std::string>{"B queued", "C queued", "A queued"}));

    // With house music on, advance would go on finding songs and the loop below would not end.
    runTask(library.setHouseMusic(false, std::nullopt));
    std::vector<QString> played;
    while (auto next = runTask(songs.advance()))
        played.push_back(next->title);
    EXPECT_EQ(played, (std::vector<QString>{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    EXPECT_EQ(a.votes(), 1);
}

TEST_F(SongServiceTest, ALibraryRequestStartsAtOnceWhenAPlayerWaits)
{
    addTracks({"A", "B"});
    runTask(library.setHouseMusic(false, std::nullopt));
    // From here on a player waits, so a library request that finds silence starts at once, without
    // a call to advance.
    songs.setPlaysHere(true);
    ask(table1, "p1", "A");
    EXPECT_EQ(playingTitle(), QStringLiteral("A"));
    ask(table1, "p1", "B");
    EXPECT_EQ(shown(), (std::vector<std::string>{"A playing", "B queued"}));
    EXPECT_EQ(refusedCode([&] { ask(table2, "p2", "A"); }), "too_soon") << "the song playing now";
}

TEST_F(SongServiceTest, ATrackMayBeAskedForAgainAnHourAfterItStarted)
{
    addTracks({"A", "B"});
    runTask(songs.setStatus(ask(table1, "p1", "A").id, QStringLiteral("playing")));
    // B takes over from A, so A is refused below for its recent start and not because it is
    // playing.
    runTask(songs.setStatus(ask(table1, "p1", "B").id, QStringLiteral("playing")));
    now = now.addSecs(59 * 60);
    EXPECT_EQ(refusedCode([&] { ask(table2, "p2", "A"); }), "too_soon");
    // Exactly 60 minutes after the start the track is free again; at 59 minutes it was not.
    now = now.addSecs(60);
    EXPECT_NO_THROW(ask(table2, "p2", "A"));
    EXPECT_EQ(refusedCode([&] { runTask(songs.requestTrack(table1, QStringLiteral("p1"), QStringLiteral("gone"))); }),
              "not_available");
}

TEST_F(SongServiceTest, HouseMusicFillsSilenceOnlyWhenOnAndSongsAreOn)
{
    addTracks({"A"});
    runTask(songs.request(table1, QStringLiteral("p1"), QStringLiteral("By name"), {}));
    runTask(library.setHouseMusic(false, std::nullopt));
    EXPECT_EQ(runTask(songs.advance()), std::nullopt) << "songs asked for by name wait for staff";

    runTask(library.setHouseMusic(true, std::nullopt));
    const std::optional<SongRequest> house = runTask(songs.advance());
    ASSERT_TRUE(house);
    EXPECT_TRUE(house->house);
    // A house song belongs to no table, shown by table id 0 and an empty list of voters.
    EXPECT_EQ(house->tableId, 0);
    EXPECT_EQ(house->title, QStringLiteral("A"));
    EXPECT_TRUE(house->voters.empty());

    now = now.addSecs(10);
    const std::optional<SongRequest> again = runTask(songs.advance());
    ASSERT_TRUE(again) << "with every track played within the hour, one of all tracks";
    EXPECT_EQ(again->title, QStringLiteral("A"));

    // House music is still on here, but switching song requests off stops it as well.
    setRestaurant(false);
    EXPECT_EQ(runTask(songs.advance()), std::nullopt);
    EXPECT_EQ(songs.nowPlaying(), std::nullopt) << "the playing song still ends";
    EXPECT_EQ(shown(), (std::vector<std::string>{"By name queued", "A played", "A played"}));
}

TEST_F(SongServiceTest, PreviousPlaysTheLastPlayedTrackAgain)
{
    addTracks({"A", "B"});
    runTask(library.setHouseMusic(false, std::nullopt));
    const SongRequest a = ask(table1, "p1", "A");
    runTask(songs.setStatus(a.id, QStringLiteral("playing")));
    runTask(library.setHouseMusic(true, std::nullopt));
    now = now.addSecs(60);
    // A started a minute ago, so house music picks B.
    runTask(songs.advance());
    ASSERT_TRUE(songs.nowPlaying()->house);

    EXPECT_EQ(songs.previous()->id, a.id);
    EXPECT_EQ(shown(), (std::vector<std::string>{"A playing"})) << "the house song is gone";

    const SongRequest live = runTask(songs.request(table2, QStringLiteral("p2"), QStringLiteral("Live"), {}));
    runTask(songs.vote(live.id, QStringLiteral("p1"), true, table1));
    now = now.addSecs(60);
    runTask(songs.setStatus(live.id, QStringLiteral("playing")));
    EXPECT_EQ(songs.previous()->id, a.id);
    // A requested song that is pushed aside goes back to waiting with both its votes, unlike the
    // house song above, which is dropped.
    EXPECT_EQ(shown(), (std::vector<std::string>{"A playing", "Live queued"}));
    EXPECT_EQ(songs.queue().at(1).votes(), 2);
    // Playing again clears the time at which A was last played.
    EXPECT_EQ(songs.queue().at(0).playedAt, std::nullopt);
}

TEST_F(SongServiceTest, PreviousWithNothingPlayedChangesNothing)
{
    runTask(songs.request(table1, QStringLiteral("p1"), QStringLiteral("By name"), {}));
    EXPECT_EQ(songs.previous(), std::nullopt);
    EXPECT_EQ(shown(), (std::vector<std::string>{"By name queued"}));
}

TEST_F(SongServiceTest, OnlyTheTenLastPlayedSongsStay)
{
    addTracks({"A"});
    for (int i = 0; i < 11; ++i) {
        now = now.addSecs(1);
        runTask(songs.advance());
    }
    // This is the twelfth advance: song 12 plays, songs 2 to 11 are the ten played ones, and song
    // 1 has dropped out. The list ends with the oldest.
    now = now.addSecs(1);
    runTask(songs.advance());
    const auto queue = songs.queue();
    ASSERT_EQ(queue.size(), 11u) << "one playing and ten played";
    EXPECT_EQ(queue.back().id, 2) << "the first house song left the list";
}

TEST_F(SongServiceTest, FinishedForASongThatNoLongerPlaysIsIgnored)
{
    addTracks({"A", "B", "C"});
    const SongRequest a = ask(table1, "p1", "A");
    const SongRequest b = ask(table1, "p1", "B");
    runTask(songs.setStatus(a.id, QStringLiteral("playing")));
    runTask(songs.setStatus(b.id, QStringLiteral("playing")));
    // A late report about A, which B has already replaced, must not end B.
    runTask(songs.finished(a.id));
    EXPECT_EQ(playingTitle(), QStringLiteral("B"));
    runTask(songs.finished(b.id));
    EXPECT_EQ(playingTitle(), QStringLiteral("C")) << "house music picks the only track not played within the hour";
}

TEST_F(SongServiceTest, StaffChangesAreLoggedAndAPlayerGetsTheNextSong)
{
    addTracks({"A", "B"});
    // With a player present, A starts as soon as it is requested, so removing it has to bring on
    // B.
    songs.setPlayers(1);
    runTask(library.setHouseMusic(false, std::nullopt));
    const SongRequest a = ask(table1, "p1", "A");
    const SongRequest b = ask(table2, "p2", "B");
    runTask(songs.setStatus(a.id, QStringLiteral("removed")));
    EXPECT_EQ(playingTitle(), QStringLiteral("B")) << "the removed song was playing";
    // Nothing waits and house music is off, so skipping leaves silence.
    runTask(songs.skip());
    EXPECT_EQ(songs.nowPlaying(), std::nullopt);
    EXPECT_EQ(refusedCode([&] { runTask(songs.setStatus(a.id, QStringLiteral("queued"))); }), "not_available");

    runTask(library.setHouseMusic(true, std::nullopt));
    runTask(songs.clear());
    ASSERT_TRUE(songs.nowPlaying());
    EXPECT_TRUE(songs.nowPlaying()->house) << "clearing with a player present starts house music";

    std::vector<std::string> actions;
    // The log gives the newest entry first; inserting each at the front restores the order of
    // events.
    for (const ActivityEntry& e : runTask(activity.day(now)))
        actions.insert(actions.begin(), utf8(e.action + u' ' + e.table + u' ' + e.details));
    // Clearing concerns no table and has no details, hence the two trailing spaces. The house song
    // that starts afterwards is not logged.
    EXPECT_EQ(actions, (std::vector<std::string>{"song_requested 1 A", "song_requested 2 B", "song_removed 1 A",
                                                 "song_skipped 2 B", "songs_cleared  "}));
}

TEST_F(SongServiceTest, WatchGivesTheQueueAtOnceAndAfterEveryChange)
{
    addTracks({"A"});
    std::vector<size_t> sizes;
    const Subscription listening = songs.watch().listen([&](const auto& queue) { sizes.push_back(queue.size()); });
    ask(table1, "p1", "A");
    processEvents();
    EXPECT_EQ(sizes, (std::vector<size_t>{0, 1}));
    // The queue itself stays as it was; the scan alone causes the third notice.
    addTracks({"B"});
    processEvents();
    EXPECT_EQ(sizes.size(), 3u) << "a new track list is news for the phones too";
}

} // namespace
} // namespace ostrel
