/*
 * Checks the sockets of music players against a running host: who is admitted, when the host
 * closes them and how their messages drive the song queue. A test connects Qt WebSocket clients
 * with the current music code, then changes the code, the song switch or the queue and watches
 * both ends, the client's socket and the host's counts. Host and clients share the test's event
 * loop, so effects are waited for with runUntil or by reading the next message.
 */
#include <QFile>

#include "../server_fixture.h"
#include "ws_client.h"

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;
using test::WsClient;

class MusicPlayersTest : public test::ServerFixture {
protected:
    MusicPlayersTest()
    {
        RestaurantSettings restaurant;
        restaurant.songRequestsEnabled = true;
        runTask(settings.saveRestaurant(restaurant));
        events();
    }
    // Runs before the base fixture is torn down, so what the songs use there still exists at this
    // point.
    ~MusicPlayersTest() override { songs.dispose(); }
    QByteArray target() { return "/mws?code=" + runTask(guests.musicCode()).toUtf8(); }
};

TEST_F(MusicPlayersTest, PlayersAreCountedAndAllLeaveAtOnceWhenTheCodeIsRenewed)
{
    WsClient first(port(), target());
    WsClient second(port(), target());
    ASSERT_TRUE(first.nextOf("music.state"));
    ASSERT_TRUE(second.nextOf("music.state"));
    EXPECT_EQ(songs.players(), 2);
    first.socket.close();
    EXPECT_TRUE(runUntil([this] { return songs.players() == 1; }));

    // Kept from before the renewal: target() asks for the current code on each call and would
    // afterwards build an address with the new one.
    const QByteArray old = target();
    runTask(guests.renewMusicCode(std::nullopt));
    EXPECT_TRUE(runUntil([this] { return songs.players() == 0; }));
    EXPECT_TRUE(second.closedWithin());
    EXPECT_EQ(server.playerSockets(), 0u);
    EXPECT_EQ(get(old)->status, 401);
}

TEST_F(MusicPlayersTest, PlayersAreRefusedWhileSongsAreOffAndLeaveWhenMusicPlaysHere)
{
    music.on = false;
    EXPECT_EQ(get(target())->status, 401);
    // mid(10) cuts off the ten characters of "/mws?code=" and leaves the bare code.
    EXPECT_EQ(get("/api/music?code=" + target().mid(10))->status, 401);
    music.on = true;
    WsClient player(port(), target());
    ASSERT_TRUE(player.nextOf("music.state"));
    music.playsHereChanges.add(false);
    EXPECT_TRUE(player.open());
    music.playsHereChanges.add(true);
    EXPECT_TRUE(player.closedWithin());
    EXPECT_TRUE(runUntil([this] { return songs.players() == 0; }));
}

TEST_F(MusicPlayersTest, ThePlayersMessagesMoveTheQueueAndEveryChangeIsSent)
{
    QTemporaryDir folder;
    // The files stay empty, so the titles expected below come from the file names and the artists
    // are blank.
    for (const char* title : {"Alpha", "Beta"})
        QFile(folder.filePath(QString::fromLatin1(title) + QStringLiteral(".mp3"))).open(QIODevice::WriteOnly);
    runTask(settings.setValue(QString::fromLatin1(MusicLibrary::kFolderKey), folder.path()));
    const std::vector<Track> tracks = runTask(library.scan());
    ASSERT_EQ(tracks.size(), 2u);
    for (const Track& t : tracks)
        music.library.push_back({t.id, t.path, t.title, t.artist});
    const std::int64_t table = addTable("7");
    const SongRequest a = runTask(songs.requestTrack(table, QStringLiteral("p1"), tracks[0].id));
    const SongRequest b = runTask(songs.requestTrack(table, QStringLiteral("p2"), tracks[1].id));
    // Beta was requested last but now has two votes, its request's and this one, against Alpha's
    // one, so it leads the queue.
    runTask(songs.vote(b.id, QStringLiteral("p3"), true, addTable("8")));

    WsClient player(port(), target());
    const auto state = player.nextOf("music.state");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->payload.dump(),
              R"({"now":null,"next":[{"title":"Beta","artist":"","table":"7","votes":2},)"
              R"({"title":"Alpha","artist":"","table":"7","votes":1}],"songs":2,"restaurant":"Restaurant","language":"mn"})");

    // Joins type and message with a space: an answer without a message reads "ack " with the space
    // kept, and no answer at all gives an empty string.
    const auto reply = [&](const char* type, Json payload = Json::object()) {
        const auto r = player.ask(type, std::move(payload));
        return r ? utf8(r->type + u' ' + QString::fromStdString(r->payload.value("message", std::string()))) : std::string();
    };
    const auto playing = [this] { return songs.nowPlaying() ? songs.nowPlaying()->id : 0; };
    EXPECT_EQ(reply("music.ready"), "ack ");
    EXPECT_EQ(playing(), b.id);
    const auto started = player.nextOf("music.state");
    ASSERT_TRUE(started);
    EXPECT_EQ(started->payload["now"].dump(), R"({"songId":)" + std::to_string(b.id) + R"(,"track":")" + utf8(tracks[1].id)
                                                  + R"(","title":"Beta","artist":"","table":"7","house":false})");

    // Alpha is still waiting, so its end is acknowledged but changes nothing; the end of Beta,
    // which is playing, moves the queue on.
    EXPECT_EQ(reply("music.ended", {{"songId", a.id}}), "ack ");
    EXPECT_EQ(playing(), b.id);
    EXPECT_EQ(reply("music.ended", {{"songId", b.id}}), "ack ");
    EXPECT_EQ(playing(), a.id);
    EXPECT_EQ(reply("music.ended", {{"songId", "a"}}), "error songId could not be read");
    // Alpha was the last request, so skipping it brings a house song. The single log entry shows
    // that the songs that ended were not logged as skipped.
    EXPECT_EQ(reply("music.skip"), "ack ");
    ASSERT_TRUE(songs.nowPlaying());
    EXPECT_TRUE(songs.nowPlaying()->house);
    EXPECT_EQ(logged("song_skipped").size(), 1u);
    EXPECT_EQ(reply("music.previous"), "ack ");
    EXPECT_EQ(playing(), a.id);
    EXPECT_EQ(reply("ping"), "ack ");
    EXPECT_EQ(reply("music.louder"), "error Unknown message music.louder");
}

} // namespace
} // namespace ostrel
