// The Music and Trivia tabs' models over a real host on a real file: the song list and its
// player line, the local player card, the music panel with its link and folder, the trivia
// card through a game, the question list, and the music settings refused for a waiter.
#include "core/refused_action.h"
#include "host/music/audio_files.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/social/local_player_model.h"
#include "host/ui/social/music_section_model.h"
#include "host/ui/social/song_requests_model.h"
#include "host/ui/social/start_trivia_model.h"
#include "host/ui/social/trivia_model.h"
#include "support/refusal.h"

#include <QFile>
#include <QQuickItem>

namespace ostrel {
namespace {

// Gives each test a running host with seven tables and song requests switched on. The tests build
// a page model on that host, act through the model or directly on the core as a guest's phone
// would, and then settle until the change has come back into the model. Model and core are
// connected by updates that arrive later, so a check made without settle either follows a finished
// task or states that nothing has happened.
class MusicPage : public test::HostFixture {
protected:
    // Table ids in label order, so the index is the label minus 5.
    std::vector<std::int64_t> tables;

    void SetUp() override
    {
        open();
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        for (int i = 1; i <= 7; ++i) {
            // Labels run from 5 to 11: i = 1 gives "5" and i = 7 gives "11". A test that confuses
            // a label with an index picks the wrong table.
            tables.push_back(test::runTask(core().floor.addTable(QString::number(i + 4))));
            test::runTask(core().social.setSession(tables.back(), std::nullopt));
        }
        // The settings are saved as a whole, so they are read first and one flag is changed; the
        // rest goes back as it was.
        RestaurantSettings settings = test::runTask(core().settings.restaurant());
        settings.songRequestsEnabled = true;
        test::runTask(core().settings.saveRestaurant(settings));
    }

    // table(6) is tables[1]. The label must lie between 5 and 11, because operator[] checks no
    // bounds.
    std::int64_t table(int label) const { return tables[std::size_t(label - 5)]; }
    void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }
    static QVariantMap row(const QVariantList& list, int i) { return list.at(i).toMap(); }
    static QString cell(const KeyedRows* rows, int i, const char* role) { return rows->value(i, role).toString(); }

    // A music folder of `count` songs, short unless a test must see one playing, scanned.
    std::vector<Track> songsInFolder(int count, std::chrono::milliseconds length = std::chrono::milliseconds(200))
    {
        // The folder is the same on each call and the files are numbered from 1. A call for 12
        // songs after one for a single song rewrites "Song 1.wav" and ends with 12 files, not 13.
        const QString folder = home.filePath(QStringLiteral("songs"));
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            QFile file(QDir(folder).filePath(QStringLiteral("Song %1.wav").arg(i + 1)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test::waveFile(length));
        }
        // The empty second argument names no acting member. That is accepted in the tests that add
        // no staff and refused in the one that does.
        return test::runTask(core().music.setFolder(folder, std::nullopt));
    }

    // The PIN doubles as the member's name. The first call also creates an owner, without an
    // acting member, and the member asked for is then added in the name of id 1, so the owner has
    // to be the first one stored.
    std::int64_t addStaff(const char* pin, StaffRole role)
    {
        if (!test::runTask(core().staff.hasStaff()))
            test::runTask(core().staff.addStaff(QStringLiteral("Owner"), QStringLiteral("9999"), StaffRole::owner));
        return test::runTask(core().staff.addStaff(QString::fromUtf8(pin), QString::fromUtf8(pin), role, std::int64_t(1)));
    }
};

TEST_F(MusicPage, TheSongListShowsVotesTheNowPlayingRowAndAStaleRequestsRefusal)
{
    SongRequestsModel songs(host, nullptr);
    // Waits for the list's first load, so the checks that follow see a list that is really empty
    // and not one still to come.
    settle([&] { return host.songs().current().has_value(); });
    EXPECT_EQ(songs.rows()->count(), 0);
    EXPECT_EQ(songs.playerText(), QStringLiteral("Music player not open"));
    EXPECT_FALSE(songs.playerThere());
    EXPECT_FALSE(songs.playing()) << "no Skip";

    // The request itself counts as a vote: "Song" has one from table 5 without a call to vote.
    const SongRequest first = test::runTask(core().songs.request(table(5), QStringLiteral("a"), QStringLiteral("Song"), QString()));
    const SongRequest voted = test::runTask(core().songs.request(table(6), QStringLiteral("b"), QStringLiteral("Hit"), QStringLiteral("Band")));
    test::runTask(core().songs.vote(voted.id, QStringLiteral("c"), true, table(7)));
    // A second phone at table 6, where "Hit" was requested. Three phones now back the song, b, c
    // and d, but they sit at two tables, so the row says "2 votes".
    test::runTask(core().songs.vote(voted.id, QStringLiteral("d"), true, table(6)));
    // The votes reach the list after both requests.
    settle([&] { return songs.rows()->count() == 2 && cell(songs.rows(), 0, "subtitle").contains(u"2 votes"); });
    EXPECT_EQ(cell(songs.rows(), 0, "title"), QStringLiteral("Hit — Band")) << "most votes first";
    EXPECT_EQ(cell(songs.rows(), 0, "subtitle"), QStringLiteral("Table 6 · 2 votes · just now"));
    EXPECT_EQ(cell(songs.rows(), 1, "subtitle"), QStringLiteral("Table 5 · 1 vote · just now"));

    QQuickItem context;
    // The song with fewer votes is set playing and must move to row 0: what plays goes before the
    // order by votes.
    songs.setStatus(&context, first.id, QStringLiteral("playing"));
    settle([&] { return songs.playing(); });
    EXPECT_EQ(cell(songs.rows(), 0, "status"), QStringLiteral("playing"));
    EXPECT_EQ(cell(songs.rows(), 0, "subtitle"), QStringLiteral("Now playing · Table 5 · 1 vote · just now"));

    core().songs.setPlayers(1);
    settle([&] { return songs.playerText() == u"Music player open"; });
    songs.setStatus(&context, voted.id, QStringLiteral("removed"));
    settle([&] { return songs.rows()->count() == 1; });
    // The song was removed just above, so this is the click of somebody still looking at an older
    // list. The refusal reaches staff as an error in the snack bar, not as an exception here.
    songs.setStatus(&context, voted.id, QStringLiteral("played"));
    settle([&] { return SnackBars::instance().error(); });
    EXPECT_EQ(SnackBars::instance().text(), QStringLiteral("That song is not in the list any more"));
    // The snack bar is shared by the process, so the error is not left for the next test.
    SnackBars::instance().dismiss();

    // Clearing takes the song that is playing with it, not just those waiting.
    songs.clear(&context);
    settle([&] { return songs.rows()->count() == 0 && !songs.playing(); });
}

TEST_F(MusicPage, ThePlayerCardFollowsTheLocalPlayerAndStoresTheVolumeOnlyWhenAsked)
{
    // Long enough that it still plays when a busy machine gets round to looking.
    const std::vector<Track> tracks = songsInFolder(1, std::chrono::minutes(2));
    ASSERT_EQ(tracks.size(), 1u);
    // With house music on the player could choose a song by itself. Switched off, it is silent
    // until a guest asks, and it has nothing to go on with after next() at the end.
    test::runTask(core().music.setHouseMusic(false, std::nullopt));
    LocalPlayerModel card(host, nullptr);
    EXPECT_EQ(card.title(), QStringLiteral("Nothing playing"));
    EXPECT_EQ(card.subtitle(), QString());
    EXPECT_FALSE(card.hasSong()) << "previous and next disabled";
    EXPECT_EQ(card.lengthText(), QStringLiteral("0:00"));

    // Playing here is switched on before the request, so the guest's song starts on this computer
    // without a further step.
    test::runTask(core().music.setPlaysHere(true, std::nullopt));
    test::runTask(core().songs.requestTrack(table(5), QStringLiteral("a"), tracks.front().id));
    settle([&] { return card.hasSong() && card.playing(); });
    EXPECT_EQ(card.title(), tracks.front().title);
    EXPECT_EQ(card.subtitle(), QStringLiteral("Table 5"));
    EXPECT_TRUE(card.canPlay());

    // The second argument says whether the volume is stored as well as applied.
    card.setVolume(0.3, true);
    settle([&] { return card.volume() == 0.3; });
    EXPECT_EQ(card.volumeText(), QStringLiteral("30%"));
    card.toggleSound();
    settle([&] { return card.volume() == 0.0; });
    EXPECT_EQ(card.soundIcon(), QStringLiteral("volume_off"));
    // The sound button goes 0.3, 0, 0.6: it returns to a fixed volume and not to the one before.
    // Unlike a slider being dragged it also stores, written with two decimals as "0.60".
    card.toggleSound();
    settle([&] { return card.volume() == 0.6; });
    settle([&] { return test::runTask(core().settings.getValue(QStringLiteral("musicVolume"))) == u"0.60"; });
    card.setVolume(0.07, false);
    settle([&] { return card.volumeText() == u"7%"; });
    EXPECT_EQ(test::runTask(core().settings.getValue(QStringLiteral("musicVolume"))), QStringLiteral("0.60"))
        << "a slider being dragged does not store";

    card.togglePause();
    settle([&] { return !card.playing(); });
    // No other request is waiting and house music is off, so skipping leaves the player without a
    // song, although it was paused.
    card.next();
    settle([&] { return !card.hasSong(); });
    EXPECT_EQ(card.title(), QStringLiteral("Nothing playing"));
}

TEST_F(MusicPage, TheMusicPanelShowsTheFolderCountAndALinkThatANewCodeReplaces)
{
    MusicSectionModel music(host, nullptr);
    // Link and folder are both empty until the model has loaded them.
    settle([&] { return !music.link().isEmpty() && !music.folder().isEmpty(); });
    EXPECT_EQ(music.countText(), QStringLiteral("No music yet. Copy music files into the folder, then press Scan again."));
    EXPECT_FALSE(music.playsHere());
    EXPECT_TRUE(music.houseMusic());
    const QString code = test::runTask(core().guests.musicCode());
    EXPECT_TRUE(music.link().endsWith(code)) << music.link().toStdString();

    const QString old = music.link();
    test::runTask(music.renewLinkNow());
    // Read without settle: the model must hold the new link by the time renewLinkNow's task is
    // done.
    EXPECT_NE(music.link(), old);
    EXPECT_TRUE(music.link().endsWith(test::runTask(core().guests.musicCode())));

    songsInFolder(1);
    settle([&] { return music.countText() == u"1 song"; });
    // Adds eleven songs to the one already in the folder, which checks the plural as well as the
    // new count.
    songsInFolder(12);
    settle([&] { return music.countText() == u"12 songs"; });
    // The path is given with spaces around it and must be stored without them. Nothing has been
    // put into the folder, so the count falls from 12 to 0.
    test::runTask(music.setFolderNow(QStringLiteral("  ") + home.filePath(QStringLiteral("empty")) + QStringLiteral("  ")));
    settle([&] { return music.trackCount() == 0; });
    EXPECT_EQ(music.folder(), home.filePath(QStringLiteral("empty")));

    // Set by hand so that the result does not depend on the sound devices of the machine running
    // the test. Without it the next call could be refused.
    music.setHasOutput(true);
    test::runTask(music.setPlaysHereNow(true));
    settle([&] { return music.playsHere(); });
    test::runTask(music.setHouseMusicNow(false));
    settle([&] { return !music.houseMusic(); });
}

TEST_F(MusicPage, ThisComputerIsChosenOnlyWithASoundDeviceAndItsLossIsShown)
{
    MusicSectionModel music(host, nullptr);
    music.setHasOutput(false);
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(music.setPlaysHereNow(true)); }),
              QString::fromLatin1(MusicSectionModel::kNoSoundDeviceText));
    // The refusal comes before the core is changed. outputLost stays false too: a missing device
    // counts as a loss only once this computer has been chosen.
    EXPECT_FALSE(test::runTask(core().music.playsHere()));
    EXPECT_FALSE(music.outputLost());

    music.setHasOutput(true);
    test::runTask(music.setPlaysHereNow(true));
    settle([&] { return music.playsHere(); });
    // The speakers are unplugged while music plays here: the panel says so, and the music can
    // still be moved to another device.
    music.setHasOutput(false);
    // Nobody switched playing here off, yet the model reports false because no device is left;
    // outputLost tells this case from one where it was not chosen.
    EXPECT_FALSE(music.playsHere());
    EXPECT_TRUE(music.outputLost());
    // Switching off has to work without a device. The check for one applies to switching on, or
    // staff could not leave this state.
    test::runTask(music.setPlaysHereNow(false));
    settle([&] { return !music.outputLost(); });
    EXPECT_FALSE(test::runTask(core().music.playsHere()));
}

TEST_F(MusicPage, OnlyAnOwnerOrAManagerChangesWhereAndWhatPlaysOrRenewsTheLink)
{
    const std::int64_t waiter = addStaff("1111", StaffRole::waiter);
    const std::int64_t manager = addStaff("2222", StaffRole::manager);
    const QString music = QString::fromLatin1(MusicLibrary::kNeedsManager);
    const QString link = QString::fromLatin1(GuestService::kMusicLinkNeedsManager);
    const QString code = test::runTask(core().guests.musicCode());
    // The empty actor stands for a call that names no member, and it must be refused like the
    // waiter's. The three music calls share one text and the link has its own.
    for (const std::optional<std::int64_t> actor : {std::optional(waiter), std::optional<std::int64_t>()}) {
        EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(core().music.setPlaysHere(true, actor)); }), music);
        EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(core().music.setHouseMusic(false, actor)); }), music);
        EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(core().music.setFolder(QStringLiteral("/tmp"), actor)); }), music);
        EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(core().guests.renewMusicCode(actor)); }), link);
    }
    // A refused call must leave nothing behind: not playing here, house music on and the same code
    // are the values from before the loop.
    EXPECT_FALSE(test::runTask(core().music.playsHere()));
    EXPECT_TRUE(test::runTask(core().music.houseMusic()));
    EXPECT_EQ(test::runTask(core().guests.musicCode()), code);

    // The manager makes the very changes refused above, each to a value different from the current
    // one, so a call that did nothing would fail below.
    test::runTask(core().music.setPlaysHere(true, manager));
    test::runTask(core().music.setHouseMusic(false, manager));
    EXPECT_NE(test::runTask(core().guests.renewMusicCode(manager)), code);
    EXPECT_TRUE(test::runTask(core().music.playsHere()));
    EXPECT_FALSE(test::runTask(core().music.houseMusic()));
}

// Builds a question in English whose right answer is the first one, index 0. Two calls with the
// same n give equal questions, so one can be named as the original to replace.
TriviaQuestion numbered(int n)
{
    const auto en = [](const QString& text) { return LText::single(QStringLiteral("en"), text); };
    return {en(QStringLiteral("Question %1").arg(n)), {en(QStringLiteral("Right")), en(QStringLiteral("Wrong"))}, 0};
}

TEST_F(MusicPage, TriviaRunsFromNoQuestionsThroughAGameToGameOver)
{
    TriviaModel trivia(host, nullptr);
    settle([&] { return host.triviaQuestions().current().has_value() && host.trivia().current().has_value(); });
    EXPECT_TRUE(trivia.questions().isEmpty()) << "Start trivia disabled";
    EXPECT_EQ(trivia.questionsLabel(), QStringLiteral("Questions (0)"));
    EXPECT_FALSE(trivia.hasGame());

    StartTriviaModel start(host, nullptr);
    test::runTask(start.startNow());
    // startNow with no questions ends without an exception and without a game.
    EXPECT_FALSE(trivia.hasGame()) << "Add some questions first";

    for (int n = 1; n <= 2; ++n)
        test::runTask(trivia.saveEdited(std::nullopt, numbered(n)));
    // With an original given, the edit replaces it where it stands: "Question 1" becomes "Question
    // 9" at index 0 and the list still has two. With nullopt, as above, the question is added.
    test::runTask(trivia.saveEdited(numbered(1), numbered(9)));
    settle([&] { return trivia.questions().size() == 2; });
    EXPECT_EQ(row(trivia.questions(), 0).value("title").toString(), QStringLiteral("Question 9"));
    EXPECT_EQ(row(trivia.questions(), 0).value("subtitle").toString(), QStringLiteral("Right"));
    EXPECT_EQ(trivia.questionsLabel(), QStringLiteral("Questions (2)"));

    // Asks for 20 questions where two exist; the game takes two.
    start.setProperty("count", 20);
    test::runTask(start.startNow());
    settle([&] { return trivia.hasGame(); });
    EXPECT_EQ(trivia.headline(), QStringLiteral("Question 1 of 2")) << "as many as there are";
    EXPECT_TRUE(trivia.question() == u"Question 9" || trivia.question() == u"Question 2") << "in shuffled order";
    // Holds for whichever question comes first, as both have the same right answer.
    EXPECT_EQ(trivia.answer(), QStringLiteral("Answer: Right"));
    EXPECT_TRUE(trivia.gameOn());

    // A phone's answer has to name the game it belongs to, so the id is read from the state sent
    // to table 5's phone.
    const QString game = QString::fromStdString(test::runTask(core().trivia.phoneStates())(table(5))["id"].get<std::string>());
    core().trivia.answer(table(5), game, 1, 0);
    settle([&] { return trivia.answered() == u"1 table answered"; });
    // label % 2 picks the answer: even labels give 0, the right one, and odd labels give 1. With
    // table 5, which answers 0 first, four tables are right (5, 6, 8, 10) and three are wrong (7,
    // 9, 11).
    for (int label = 6; label <= 7; ++label)
        core().trivia.answer(table(label), game, 1, label % 2);
    settle([&] { return trivia.answered() == u"3 tables answered"; });
    for (int label = 8; label <= 11; ++label)
        core().trivia.answer(table(label), game, 1, label % 2);
    // The counts add up over the batches: 1, then 1 + 2 = 3, then 3 + 4 = 7.
    settle([&] { return trivia.answered() == u"7 tables answered"; });
    trivia.reveal();
    settle([&] { return trivia.phase() == u"reveal"; });
    ASSERT_EQ(trivia.scores().size(), 5) << "the five best of seven";
    EXPECT_EQ(row(trivia.scores(), 0).value("place").toInt(), 1);
    EXPECT_EQ(row(trivia.scores(), 0).value("title").toString(), QStringLiteral("Table 5"));
    // Only four tables were right, so the fifth row belongs to one that was wrong: such tables are
    // still listed.
    EXPECT_EQ(row(trivia.scores(), 4).value("place").toInt(), 5);
    EXPECT_TRUE(row(trivia.scores(), 0).value("points").toString().endsWith(QStringLiteral(" points")));

    trivia.next();
    settle([&] { return trivia.headline() == u"Question 2 of 2"; });
    // Nobody has answered the second question; it can be revealed all the same, and next() after
    // the last question ends the game.
    trivia.reveal();
    settle([&] { return trivia.phase() == u"reveal"; });
    trivia.next();
    settle([&] { return trivia.phase() == u"finished"; });
    EXPECT_EQ(trivia.headline(), QStringLiteral("Game over"));
    EXPECT_FALSE(trivia.gameOn()) << "no dot on the tab";
    QQuickItem context;
    // A finished game stays on the card with its result until it is stopped, so hasGame turns
    // false only now.
    trivia.stop(&context);
    settle([&] { return !trivia.hasGame(); });

    // Questions are deleted by position, so the later one goes first. After deleting 0 there would
    // be no index 1 left.
    test::runTask(trivia.deleteNow(1));
    test::runTask(trivia.deleteNow(0));
    settle([&] { return trivia.questions().isEmpty(); });
}

} // namespace
} // namespace ostrel
