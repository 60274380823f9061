// The Music and Trivia tabs live over the real host and guest server: a phone's song request
// and vote show on the tab and staff's play now reaches the phone; a trivia game started from
// the tab is answered on a phone and the tab's scores match the phone's points; and every
// screen rendered in every staff language, light and dark, without QML warnings.
#include "dialog_window.h"
#include "host/server/sockets/ws_client.h"
#include "host/texts/staff_languages.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/social/song_requests_model.h"
#include "host/ui/social/trivia_model.h"
#include "sample_social_fun.h"
#include "support/screen_shots.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace ostrel {
namespace {

// Drives the QML tabs and phone sockets side by side against one running host. SetUp starts the
// host; the three tests that work the tabs then call openRestaurant, while the screenshot test
// fills the host with sample data instead. A change travels from a click or a phone request into
// the host's store, from there to a model and on to the QML items or back over the socket. Nothing
// arrives at the moment it is sent, so the tests wait with settle for a visible result before they
// compare values. Items are looked up by name again at each step.
class MusicScreens : public test::ScreenHostFixture {
protected:
    // Ids given by the store, not the labels 5 and 6. Both stay 0 in a test that does not call
    // openRestaurant.
    std::int64_t five = 0;
    std::int64_t six = 0;

    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // host that did not start.
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    }

    // A set-up restaurant with tables 5 and 6 and its owner signed in.
    void openRestaurant()
    {
        // The tables are added ahead of set-up and without a staff id; once the restaurant has its
        // owner, the fixture in social_screens_test.cpp passes the owner's id for the same call.
        five = test::runTask(host.core().floor.addTable(QStringLiteral("5")));
        six = test::runTask(host.core().floor.addTable(QStringLiteral("6")));
        test::setUpRestaurant(host.core(), 0);
        // A fatal assert in a helper leaves the helper, not the test: after a failed login the
        // calling test is marked failed but runs on.
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    }

    static QQuickItem* item(QQuickItem* in, const char* name) { return test::DialogWindow::itemNamed(in, QString::fromLatin1(name)); }
    // The default argument is evaluated where settle is called, so runUntil is told the waiting
    // test's own line and not this wrapper's. The nullopt leaves the time limit to runUntil.
    static void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }
    // Emits the control's clicked signal by name. No mouse event is made, so a hidden or disabled
    // control would emit it too; that is why the tests check isVisible and isEnabled separately.
    static void click(QObject* control) { QMetaObject::invokeMethod(control, "clicked"); }
};

// Table 5 asks for a song and table 6 votes for it, so one row is followed from request to
// playing. The way back is checked on phone six, which did not ask for the song itself.
TEST_F(MusicScreens, APhonesRequestAndVoteShowOnTheTabAndPlayNowReachesThePhone)
{
    openRestaurant();
    // The whole settings record is read, changed in one field and saved back, so that the values
    // from set-up survive the save.
    RestaurantSettings settings = test::runTask(host.core().settings.restaurant());
    settings.songRequestsEnabled = true;
    test::runTask(host.core().settings.saveRestaurant(settings));
    const quint16 port = *host.server()->boundPort();
    test::WsClient phoneFive(port, test::phoneTarget(host.core(), five));
    test::WsClient phoneSix(port, test::phoneTarget(host.core(), six));
    ASSERT_TRUE(phoneFive.open() && phoneSix.open());
    ASSERT_TRUE(phoneFive.ask("session.state"));
    ASSERT_TRUE(phoneSix.ask("session.state"));

    test::DialogWindow ui;
    QQuickItem* tab = ui.show("import Ostrel.Social", "MusicTab { width: 1280; height: 800; model: SocialPageModel {} }");
    QQuickItem* panel = item(tab, "songsPanel");
    // A property of another type would convert to a null pointer, so the assert has to come before
    // songs is used.
    auto* songs = panel->property("songs").value<SongRequestsModel*>();
    ASSERT_TRUE(songs);
    // The item is looked up on every poll and tested for null first, because it need not exist yet
    // when the wait begins.
    settle([&] { return item(panel, "noSongs") && item(panel, "noSongs")->isVisible(); });
    EXPECT_FALSE(item(panel, "skip")->isVisible());
    EXPECT_FALSE(item(panel, "clearSongs")->isVisible());
    EXPECT_EQ(item(panel, "playerLine")->property("text").toString(), QStringLiteral("Music player not open"));

    const auto asked = phoneFive.ask("song.request", {{"title", "Sweet Home"}, {"artist", "The Hu"}});
    ASSERT_TRUE(asked);
    // A missing songId reads as 0, which the next assert turns into a failure; the vote below
    // needs a real id.
    const std::int64_t songId = asked->payload.value("songId", std::int64_t(0));
    ASSERT_GT(songId, 0);
    ASSERT_TRUE(phoneSix.ask("song.vote", {{"songId", songId}, {"up", true}}));
    // The request itself counts as a vote: one request plus one vote from table 6 gives "2 votes".
    // Just the start of the subtitle is compared, so what follows the count does not matter.
    settle([&] { return songs->rows()->count() == 1 && songs->rows()->value(0, "subtitle").toString().startsWith(u"Table 5 · 2 votes"); });
    EXPECT_EQ(songs->rows()->value(0, "title").toString(), QStringLiteral("Sweet Home — The Hu"));
    // The model can hold the row before the list has built an item for it, so the item needs a
    // wait of its own.
    settle([&] { return item(panel, "songTitle") && item(panel, "clearSongs")->isVisible(); });
    EXPECT_EQ(item(panel, "songTitle")->property("text").toString(), QStringLiteral("Sweet Home — The Hu"));

    click(item(panel, "playNow"));
    std::optional<Envelope> state;
    // The request and the vote may have queued states of their own in which the song does not play
    // yet. The loop reads past them and breaks on the first one whose leading song is "playing".
    // If nothing more arrives, state ends up empty and the assert below fails.
    while ((state = phoneSix.nextOf("songs.state"))) {
        const Json& list = state->payload["songs"];
        if (!list.empty() && list[0].value("status", std::string()) == "playing")
            break;
    }
    ASSERT_TRUE(state) << "the phone hears that its song plays";
    settle([&] { return item(panel, "skip")->isVisible(); });
}

// Plays a two-question game to its end: question 1 is answered by the phone and scored, question 2
// is revealed without an answer. The score list therefore keeps its single entry through "Game
// over".
TEST_F(MusicScreens, AGameStartedOnTheTabIsAnsweredOnAPhoneAndTheScoresMatch)
{
    openRestaurant();
    const auto en = [](const char* text) { return LText::single(QStringLiteral("en"), QString::fromUtf8(text)); };
    // The last value is the index of the right answer, counted from 0: "Four" and "Blue" are
    // right. Two questions are the least that give both a reveal with a next question and a last
    // one.
    test::runTask(host.core().trivia.saveQuestions({{en("Two plus two?"), {en("Four"), en("Five")}, 0},
                                                    {en("Sky colour?"), {en("Blue"), en("Green")}, 0}}));
    test::runTask(host.core().social.setSession(five, QStringLiteral("Ana")));
    const quint16 port = *host.server()->boundPort();
    test::WsClient phone(port, test::phoneTarget(host.core(), five));
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.ask("session.state", {{"nickname", "Ana"}}));

    test::DialogWindow ui;
    QQuickItem* tab = ui.show("import Ostrel.Social", "TriviaTab { width: 1280; height: 800 }");
    QQuickItem* section = item(tab, "triviaSection");
    auto* trivia = section->property("trivia").value<TriviaModel*>();
    // The count shows that the stored questions have reached the tab. Until then the start
    // button's state says nothing, since it is disabled for an empty list.
    settle([&] { return item(section, "triviaQuestions")->property("text").toString() == u"Questions (2)"; });
    ASSERT_TRUE(item(section, "startTrivia")->isEnabled());
    click(item(section, "startTrivia"));
    settle([&] { return ui.openDialogs().size() == 1; });
    EXPECT_EQ(ui.openDialogs().front()->property("title").toString(), QStringLiteral("Start trivia"));
    click(ui.control("startGame"));
    // The dialog closing and the game reaching the model are separate events, so both are awaited
    // before the headline is read.
    settle([&] { return ui.openDialogs().empty() && trivia->hasGame(); });
    EXPECT_EQ(item(section, "triviaHeadline")->property("text").toString(), QStringLiteral("Question 1 of 2"));

    std::optional<Envelope> state;
    // Skips states that report no running game. A missing "active" counts as false here, so the
    // loop stops just for a state that says the game is on.
    while ((state = phone.nextOf("trivia.state")) && !state->payload.value("active", false)) {}
    ASSERT_TRUE(state);
    const std::string game = state->payload.value("id", std::string());
    // "no" counts questions from 1, as the headline does, while "choice" counts answers from 0, so
    // this is "Four" for question 1. It is sent without waiting for a reply; the tab's "1 table
    // answered" is the proof that it arrived.
    phone.send("trivia.answer", {{"gameId", game}, {"no", 1}, {"choice", 0}});
    settle([&] { return item(section, "triviaAnswered")->property("text").toString() == u"1 table answered"; });
    click(item(section, "showAnswer"));
    std::int64_t points = 0;
    while ((state = phone.nextOf("trivia.state"))) {
        // A reveal without a number in myPoints is passed over, because reading it as an integer
        // would fail.
        if (state->payload.value("phase", std::string()) == "reveal" && state->payload["myPoints"].is_number()) {
            points = state->payload["myPoints"].get<std::int64_t>();
            break;
        }
    }
    // The test fixes no exact amount. It takes the number the phone was told and expects the same
    // on the tab: if the phone hears 800, the tab has to read "800 points".
    ASSERT_GT(points, 0);
    settle([&] { return trivia->scores().size() == 1; });
    const QVariantMap best = trivia->scores().front().toMap();
    EXPECT_EQ(best.value("title").toString(), QStringLiteral("Table 5 · Ana"));
    EXPECT_EQ(best.value("points").toString(), QStringLiteral("%1 points").arg(points));
    EXPECT_TRUE(item(section, "nextQuestion")->isVisible());
    EXPECT_EQ(item(section, "stopGame")->property("text").toString(), QStringLiteral("Stop the game"));

    // After the last reveal: "Game over", the scores stay, and the only button closes the game.
    click(item(section, "nextQuestion"));
    // The second question has to be on screen before its answer is revealed; otherwise the click
    // could still meet the first one.
    settle([&] { return item(section, "triviaHeadline")->property("text").toString() == u"Question 2 of 2"; });
    click(item(section, "showAnswer"));
    // The next button comes back after the reveal. Pressed on question 2 of 2, it ends the game
    // instead of opening another question.
    settle([&] { return item(section, "nextQuestion")->isVisible(); });
    click(item(section, "nextQuestion"));
    settle([&] { return item(section, "triviaHeadline")->property("text").toString() == u"Game over"; });
    for (const char* gone : {"triviaQuestion", "triviaAnswer", "triviaAnswered", "showAnswer", "nextQuestion"})
        EXPECT_FALSE(item(section, gone)->isVisible()) << gone;
    EXPECT_EQ(trivia->scores().size(), 1);
    EXPECT_EQ(item(section, "stopGame")->property("text").toString(), QStringLiteral("Close the game"));

    click(item(section, "stopGame"));
    settle([&] { return !trivia->hasGame(); });
    // The default is true here, the reverse of the wait for the start: a state without "active"
    // counts as still running, so just an explicit false ends the loop with state set.
    while ((state = phone.nextOf("trivia.state")) && state->payload.value("active", true)) {}
    EXPECT_TRUE(state) << "the phone hears the game close";
}

// Question texts hold several languages, but the editor shows and changes a single one. The test
// follows an edit, a refused save, an added question and two deletions, reading the store after
// each saved change to see that the other texts and questions are still there.
TEST_F(MusicScreens, TheQuestionsDialogEditsInTheDefaultGuestLanguageAndSavesTheWholeList)
{
    openRestaurant();
    const QString mn = QStringLiteral("mn");
    const auto both = [&](const char* english, const char* mongolian) {
        return LText::single(QStringLiteral("en"), QString::fromUtf8(english)).withText(mn, QString::fromUtf8(mongolian));
    };
    test::runTask(host.core().trivia.saveQuestions({{both("Capital?", "Нийслэл?"), {both("Erdenet", "Эрдэнэт"), both("Ulaanbaatar", "Улаанбаатар")}, 1}}));
    // The Mongolian texts expected below rest on this default language, so it is checked here
    // rather than assumed.
    ASSERT_EQ(test::runTask(host.core().settings.restaurant()).defaultLanguage, mn);

    test::DialogWindow ui;
    QQuickItem* tab = ui.show("import Ostrel.Social", "TriviaTab { width: 1280; height: 800 }");
    QQuickItem* section = item(tab, "triviaSection");
    settle([&] { return item(section, "triviaQuestions")->property("text").toString() == u"Questions (1)"; });
    click(item(section, "triviaQuestions"));
    // Dialogs are listed in the order they opened: back() is the editor lying over the question
    // list, and the size tells whether the editor is still open.
    settle([&] { return ui.openDialogs().size() == 1 && ui.control("question-0"); });
    click(ui.control("question-0"));
    settle([&] { return ui.openDialogs().size() == 2; });
    EXPECT_EQ(ui.openDialogs().back()->property("title").toString(), QStringLiteral("Edit question"));
    QObject* text = ui.control("questionText");
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Нийслэл?"));
    // Answer fields are numbered from 1 and question rows from 0, so answer-2 holds the entry at
    // index 1, the right one.
    EXPECT_EQ(ui.control("answer-2")->property("text").toString(), QStringLiteral("Улаанбаатар"));
    text->setProperty("text", QStringLiteral("Монголын нийслэл?"));
    click(ui.control("saveQuestion"));
    settle([&] { return ui.openDialogs().size() == 1; });
    // The store is polled because the closed editor alone does not show that the new text was
    // written.
    settle([&] { return test::runTask(host.core().trivia.questions()).front().text.of(mn) == u"Монголын нийслэл?"; });
    EXPECT_EQ(test::runTask(host.core().trivia.questions()).front().text.of(QStringLiteral("en")), QStringLiteral("Capital?"));

    click(ui.control("addQuestion"));
    settle([&] { return ui.openDialogs().size() == 2; });
    EXPECT_EQ(ui.openDialogs().back()->property("title").toString(), QStringLiteral("New question"));
    // One answer is too few, so the save that follows has to be refused.
    ui.control("questionText")->setProperty("text", QStringLiteral("Хоёр бөх?"));
    ui.control("answer-1")->setProperty("text", QStringLiteral("Тийм"));
    // Messages left from earlier steps are cleared before the click, so that the error awaited
    // next can come from this save alone. It is a loop because another message may be shown after
    // one is dismissed.
    while (SnackBars::instance().shown())
        SnackBars::instance().dismiss();
    click(ui.control("saveQuestion"));
    settle([&] { return SnackBars::instance().error(); });
    EXPECT_EQ(SnackBars::instance().text(), QStringLiteral("Write the question and at least two answers, one of them right"));
    SnackBars::instance().dismiss();
    EXPECT_EQ(ui.openDialogs().size(), 2u) << "the editor stays open";
    // Field 2 stays blank on purpose. Blank answers are dropped on saving, so fields 1 and 3
    // become indexes 0 and 1, and the mark set by right-3 has to be stored as correct = 1.
    ui.control("answer-3")->setProperty("text", QStringLiteral("Үгүй"));
    click(ui.control("right-3"));
    click(ui.control("saveQuestion"));
    settle([&] { return ui.openDialogs().size() == 1 && test::runTask(host.core().trivia.questions()).size() == 2; });
    const TriviaQuestion added = test::runTask(host.core().trivia.questions()).back();
    EXPECT_EQ(added.answers.size(), 2u);
    EXPECT_EQ(added.correct, 1);

    settle([&] { return ui.control("questionList")->property("count").toInt() == 2; });
    // Every question row has such a button. The one found here is the first row's, as the check
    // that "added" is the question left over confirms.
    click(ui.control("deleteQuestion"));
    settle([&] { return test::runTask(host.core().trivia.questions()).size() == 1; });
    EXPECT_EQ(test::runTask(host.core().trivia.questions()).front(), added);
    // The list on screen follows the store a moment later; a delete clicked before names the old row.
    settle([&] { return ui.control("questionList")->property("count").toInt() == 1; });

    // Deleting the only question leaves "No questions yet" and nothing to start. A press within the
    // double click of the last would delete nothing.
    test::runUntil([] { return false; }, std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    click(ui.control("deleteQuestion"));
    settle([&] { return ui.control("noQuestions")->property("visible").toBool(); });
    // The tab under the dialog learns of the deletion by itself, so its count is awaited before
    // the start button is checked.
    settle([&] { return item(section, "triviaQuestions")->property("text").toString() == u"Questions (0)"; });
    EXPECT_FALSE(item(section, "startTrivia")->isEnabled());
}

// Pictures are taken in two rounds: first with the sample data as filled in, then as a waiter,
// with music playing elsewhere and a finished game. The second argument names the picture, so one
// screen can be shot several times under different names.
TEST_F(MusicScreens, EveryScreenInEveryStaffLanguageLightAndDark)
{
    fillSampleSocialFun(host);
    test::shootScreen("Ostrel.Social.MusicTab", "MusicTab", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Social.TriviaTab", "TriviaTab", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Social.StartTriviaDialog", "StartTriviaDialog", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Social.TriviaQuestionsDialog", "TriviaQuestionsDialog", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Social.QuestionEditor", "QuestionEditor", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Social.MusicTab", "MusicTab-narrow", {"en"}, {900, 1100});

    // Music on another device, as a waiter sees it; the finished game.
    test::runTask(host.core().music.setPlaysHere(false, host.staffId()));
    test::runTask(host.core().staff.addStaff(QStringLiteral("Tuya"), QStringLiteral("1111"), StaffRole::waiter, host.staffId()));
    // The staff id for the two changes above is read before this lock, while the earlier session
    // still holds.
    host.session()->lock();
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("1111"))));
    // A game of its own, stepped to its end: the sample's runs on its timers while the shots are taken.
    test::runTask(host.core().trivia.start(3, QStringLiteral("A free dessert"), 30));
    // Each round reveals one question and moves on. The game has three questions, so the third
    // next() goes past the last one and finishes it; the bound has to match the number given to
    // start.
    for (int step = 0; step < 3; ++step) {
        host.core().trivia.reveal();
        test::runTask(host.core().trivia.next());
    }
    ASSERT_TRUE(test::runUntil([&] {
        // Two layers can be empty: the outer one until the first value has arrived, the inner one
        // while there is no game. Both are tested before the phase is read.
        const auto& game = host.trivia().current();
        return game && game->has_value() && (*game)->phase == TriviaPhase::finished;
    }));
    test::shootScreen("Ostrel.Social.MusicTab", "MusicTab-link-waiter", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Social.TriviaTab", "TriviaTab-game-over", {"en", "mn"}, {1280, 800});
}

} // namespace
} // namespace ostrel
