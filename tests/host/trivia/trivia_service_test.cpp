/*
 * Drives a trivia game through its phases, question, reveal and finished, on a clock and timers
 * the test moves by hand, so each deadline can be hit to the millisecond. Answers go in as a phone
 * would send them, and results are read back from the host's status, the per-table phone state and
 * the activity log. Log entries and watch events arrive later than the call that causes them, so
 * tests wait for those with runUntil before comparing.
 */
#include "host/trivia/trivia_service.h"

#include "core/protocol.h"

#include <gtest/gtest.h>

#include "host/services/staff/settings_fixture.h"
#include "host/services/staff/staff_service.h"
#include "support/manual_time.h"
#include "support/refusal.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

using namespace test;
using namespace std::chrono_literals;

// Each question has three answers and its right choice cycles with n: question 4 has 4 % 3 = 1, so
// "B". Tests that work out a wrong choice rely on there being exactly three.
TriviaQuestion question(int n)
{
    std::vector<LText> answers;
    for (const char* a : {"A", "B", "C"})
        answers.push_back(LText::single(QStringLiteral("en"), QString::fromLatin1(a)));
    return {LText::single(QStringLiteral("en"), QStringLiteral("Question %1").arg(n)), answers, n % 3};
}

class TriviaServiceTest : public SettingsFixture {
protected:
    ManualTime time{QDateTime(QDate(2026, 3, 6), QTime(20, 0))};
    // Tables 4 and 5 are missing on purpose: a test lets them answer anyway and checks how the
    // leaderboard labels a table it cannot find.
    std::vector<TablePresence> tables{{1, QStringLiteral("1"), true, QStringLiteral("Eagles"), false},
                                      {2, QStringLiteral("2"), true, QString(), false},
                                      {3, QStringLiteral("3"), false, QString(), false}};
    // The lambda is a coroutine that reaches tables through its captured this, so both the lambda
    // and the fixture must outlive a running lookup. It hands out a copy, which leaves the
    // fixture's list intact for the next call.
    TriviaService trivia{settings,
                         [this]() -> QCoro::Task<std::vector<TablePresence>> {
                             co_return std::vector<TablePresence>(tables);
                         },
                         bus,
                         activity,
                         time.clock(),
                         time.timers()};

    StaffService staff{db, activity, systemClock(), 1};

    // The staff member has to be current before the questions are saved, because tests expect the
    // first log entry to end in "staff". That save leaves seven questions and one entry, which
    // later entry counts include.
    void SetUp() override
    {
        activity.setCurrentStaffId(runTask(staff.addStaff(QStringLiteral("Oyuna"), QStringLiteral("1234"), StaffRole::owner)));
        saveQuestions(7);
    }
    // Runs before the fixture's members are destroyed, so the service is disposed while its clock,
    // bus and settings still exist.
    void TearDown() override { trivia.dispose(); }

    void saveQuestions(int count)
    {
        std::vector<TriviaQuestion> list;
        for (int i = 0; i < count; ++i)
            list.push_back(question(i));
        runTask(trivia.saveQuestions(list));
    }
    // Needs a game: value() throws when there is none. Tests that expect no game call
    // trivia.status() themselves.
    TriviaStatus status() { return runTask(trivia.status()).value(); }
    Json phone(std::int64_t table) { return runTask(trivia.phoneStates())(table); }
    // Also needs a game, as the phone state without one is just {"active":false} and has no id to
    // convert.
    QString gameId() { return fromUtf8(phone(1)["id"].get<std::string>()); }
    // Taken from the host's status, because the phone state holds null here until the reveal.
    int correct() { return static_cast<int>(status().question.correct); }
    // A wrong choice of the current question.
    int wrong() { return (correct() + 1) % 3; }
    // Gives the refusal's code, or an empty string if the answer was accepted. Other exception
    // types pass through and fail the test.
    QString answerCode(std::int64_t table, const QString& game, int no, int choice)
    {
        try {
            trivia.answer(table, game, no, choice);
        } catch (const ProtocolException& e) {
            return e.code();
        }
        return {};
    }
    // Action, staff member and details of the day's entries, oldest first.
    std::vector<std::string> entries()
    {
        // Inserting at the front reverses the order in which the log returns its entries. The day
        // asked for is the real one, not the manual clock's. Empty parts keep their separating
        // space, so an entry without a table has two spaces before "staff" and one without details
        // or table has three.
        std::vector<std::string> out;
        for (const ActivityEntry& e : runTask(activity.day(QDateTime::currentDateTime())))
            if (e.action.startsWith(QLatin1String("trivia_")))
                out.insert(out.begin(), utf8(e.action + u' ' + e.details + u' ' + e.table +
                                         (e.staffId ? QStringLiteral(" staff") : QString())));
        return out;
    }
};

// The expected points fit 100 for a right answer plus up to 50 for the time left. With 30 s: at 0
// s 150; at 15 s 100 + 50 × 15/30 = 125; at 20.1 s 100 + 50 × 9.9/30 = 116.5, so 117; at 29.999 s
// the bonus rounds to nothing.
TEST_F(TriviaServiceTest, FasterRightAnswersEarnMorePointsInWholeNumbers)
{
    runTask(trivia.start(1, {}, 30));
    const QString game = gameId();
    trivia.answer(1, game, 1, correct());
    time.advance(15'000ms);
    trivia.answer(2, game, 1, correct());
    time.advance(5'100ms);
    trivia.answer(3, game, 1, correct());
    time.advance(9'899ms);
    trivia.answer(4, game, 1, correct());
    trivia.answer(5, game, 1, wrong());
    EXPECT_EQ(status().answered, 5);
    // 15000 + 5100 + 9899 is 29999 ms, so this last millisecond reaches the deadline and the timer
    // reveals the answer.
    time.advance(1ms);

    ASSERT_EQ(status().phase, TriviaPhase::reveal);
    std::vector<std::pair<std::int64_t, std::int64_t>> points;
    for (const TriviaScore& s : status().scores)
        points.emplace_back(s.tableId, s.points);
    EXPECT_EQ(points, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 150}, {2, 125}, {3, 117}, {4, 100}, {5, 0}}))
        << "16.5 rounds up to 17; a wrong answer still enters the totals";
    EXPECT_EQ(phone(3)["myPoints"], 117);
    EXPECT_EQ(phone(5)["myAnswer"], wrong());
    EXPECT_EQ(phone(1)["leaderboard"].size(), 5u);
    EXPECT_EQ(phone(1)["leaderboard"][0].dump(), R"({"tableId":1,"label":"1","nickname":"Eagles","points":150})");
    EXPECT_EQ(phone(1)["leaderboard"][4]["label"], "?") << "table 5 is not in the social view";
}

// An answer must name the running game and the current question number, counted from 1, and its
// choice must be 0 to 2. A repeat raises no error, but the first choice stays, even when it was
// wrong and the repeat is right.
TEST_F(TriviaServiceTest, LateAndUnknownAnswersAreRefusedAndOnlyTheFirstAnswerCounts)
{
    runTask(trivia.start(2, {}, 10));
    const QString game = gameId();
    const int right = correct();
    EXPECT_EQ(answerCode(1, game, 2, right), "too_late") << "another question's number";
    EXPECT_EQ(answerCode(1, QStringLiteral("other"), 1, right), "too_late");
    EXPECT_EQ(answerCode(1, game, 1, -1), "bad_request") << "no choice given";
    EXPECT_EQ(answerCode(1, game, 1, 3), "bad_request");
    EXPECT_EQ(answerCode(1, game, 1, wrong()), "");
    EXPECT_EQ(answerCode(1, game, 1, right), "") << "a second answer is accepted silently";
    EXPECT_EQ(phone(1)["myAnswer"], wrong());
    EXPECT_EQ(status().answered, 1);

    trivia.reveal();
    EXPECT_EQ(answerCode(2, game, 1, right), "too_late") << "revealed";
    runTask(trivia.stop());
    EXPECT_EQ(answerCode(2, game, 1, right), "too_late") << "no game";
}

// Timeline from the start: question 1 until 10 s, its reveal until 18 s, question 2 until 28 s,
// its reveal until 36 s, then finished until 156 s. Each border is tested one millisecond before
// and exactly on it.
TEST_F(TriviaServiceTest, TheDeadlineRevealsEightSecondsLaterTheNextQuestionThenTheCloseAfterTwoMinutes)
{
    // The spaces around the prize are there to be trimmed.
    runTask(trivia.start(2, QStringLiteral("  A free dessert  "), 10));
    EXPECT_EQ(phone(1)["prize"], "A free dessert");
    time.advance(9'999ms);
    trivia.answer(1, gameId(), 1, correct());
    EXPECT_EQ(status().phase, TriviaPhase::question);
    time.advance(1ms);
    EXPECT_EQ(status().phase, TriviaPhase::reveal);
    EXPECT_EQ(answerCode(2, gameId(), 1, correct()), "too_late");
    time.advance(7'999ms);
    EXPECT_EQ(status().no, 1);
    time.advance(1ms);
    EXPECT_EQ(status().no, 2);
    EXPECT_EQ(status().phase, TriviaPhase::question);
    EXPECT_EQ(status().answered, 0);
    // One step crosses two timers: 10 s of question 2 and 8 s of its reveal.
    time.advance(18s);
    ASSERT_EQ(status().phase, TriviaPhase::finished);
    EXPECT_EQ(phone(1)["no"], 2) << "the last question stays visible";
    EXPECT_EQ(phone(1)["correct"], correct());

    time.advance(119'999ms);
    EXPECT_TRUE(runTask(trivia.status()).has_value());
    time.advance(1ms);
    EXPECT_EQ(runTask(trivia.status()), std::nullopt);
    EXPECT_EQ(phone(1).dump(), R"({"active":false})");
    EXPECT_EQ(time.pending(), 0) << "one timer, and nothing left on it";
    ASSERT_TRUE(runUntil([&] { return entries().size() == 3; }));
    // The finish entry carries the top score and its table. Table 1 answered with 1 ms of 10 s
    // left, which leaves no bonus, hence 100.
    EXPECT_EQ(entries(), (std::vector<std::string>{"trivia_questions_saved 7  staff", "trivia_started 2  staff",
                                                   "trivia_finished 100 1"}))
        << "the timer finished the game: no staff member";
}

// Staff buttons and timers can ask for the same step, so a step must be ignored unless the game is
// in the phase it belongs to. Otherwise a double click would skip a question.
TEST_F(TriviaServiceTest, StaffRevealAndNextRacingTheTimersActOnce)
{
    runTask(trivia.start(2, {}, 20));
    time.advance(5s);
    trivia.reveal();
    trivia.reveal();
    runTask(trivia.next());
    EXPECT_EQ(status().no, 2);
    runTask(trivia.next());
    EXPECT_EQ(status().phase, TriviaPhase::question) << "next acts only after a reveal";
    // Question 2 began at 5 s and gets its own full 20 s, whatever was left of question 1.
    time.advance(20s);
    EXPECT_EQ(status().phase, TriviaPhase::reveal);
    runTask(trivia.next());
    EXPECT_EQ(status().phase, TriviaPhase::finished);
    time.advance(8s);
    EXPECT_EQ(status().phase, TriviaPhase::finished) << "the reveal's timer went with the reveal";
    runTask(trivia.stop());
    ASSERT_TRUE(runUntil([&] { return entries().size() == 3; }));
    EXPECT_EQ(entries().back(), "trivia_finished 0  staff") << "nobody answered; stopping a finished game is not logged";
}

// The count is held between 1 and the seven stored questions, and the seconds between 5 and 120.
// The prize is 61 UTF-16 units long, since the trophy takes two; both of its halves go and 59
// remain.
TEST_F(TriviaServiceTest, StartClampsCountAndSecondsAndCutsThePrize)
{
    const struct {
        int count;
        int seconds;
        int total;
        int playedSeconds;
    } cases[] = {{50, 3, 7, 5}, {0, 300, 1, 120}, {3, 30, 3, 30}};
    for (const auto& c : cases) {
        runTask(trivia.start(c.count, QString(59, u'x') + QStringLiteral("🏆"), c.seconds));
        EXPECT_EQ(phone(1)["total"], c.total) << c.count;
        EXPECT_EQ(phone(1)["seconds"], c.playedSeconds) << c.seconds;
        EXPECT_EQ(phone(1)["prize"], std::string(59, 'x')) << "the cut never splits the trophy's surrogate pair";
    }
    EXPECT_EQ(time.pending(), 1) << "a new game replaces the running one with its timer";
}

// QCoro tasks start running when called, so all five changes are under way before the first is
// awaited. Each must work on the list the one before it left, not on the list as it was at the
// start.
TEST_F(TriviaServiceTest, QuestionChangesStartedTogetherAllHold)
{
    // As two quick saves of the questions dialog: none waits for the list the other stored.
    std::vector<QCoro::Task<>> changes;
    changes.push_back(trivia.saveQuestion(std::nullopt, question(7)));
    changes.push_back(trivia.saveQuestion(question(0), question(8)));
    changes.push_back(trivia.deleteQuestion(question(1)));
    changes.push_back(trivia.saveQuestion(question(1), question(9)));
    changes.push_back(trivia.deleteQuestion(question(42)));
    for (QCoro::Task<>& change : changes)
        runTask(std::move(change));

    QStringList texts;
    for (const TriviaQuestion& q : runTask(trivia.questions()))
        texts.append(q.text.of(QStringLiteral("en")));
    // From 0 to 6: adding 7 and replacing 0 by 8 gives 8,1,2,3,4,5,6,7. Deleting 1 removes it, so
    // its later edit finds nothing to replace and appends 9. Deleting the unknown 42 changes
    // nothing.
    EXPECT_EQ(texts.join(u','), QStringLiteral("Question 8,Question 2,Question 3,Question 4,Question 5,Question 6,"
                                               "Question 7,Question 9"))
        << "an edit of a question deleted meanwhile is kept as a new one";
    // One entry from SetUp and one for each of the five changes, the deletion without effect
    // included.
    ASSERT_TRUE(runUntil([&] { return entries().size() == 6; }));
    EXPECT_EQ(entries().back(), "trivia_questions_saved 8  staff");
}

// The setting is written past the service. An object in place of a list reads as no questions, so
// start throws a message for the staff and leaves no game behind.
TEST_F(TriviaServiceTest, WithoutValidQuestionsNoGameStarts)
{
    runTask(settings.setValue(QString::fromLatin1(TriviaService::kQuestionsKey), QStringLiteral("{}")));
    EXPECT_EQ(refusal<std::invalid_argument>([&] { runTask(trivia.start(5, {}, 30)); }),
              QStringLiteral("Add some questions first"));
    EXPECT_EQ(runTask(trivia.status()), std::nullopt);
}

// Four entries for six actions: the second stop finds no game, and stop(false) ends the game
// without a log entry.
TEST_F(TriviaServiceTest, StoppingARunningGameIsLogged)
{
    runTask(trivia.start(3, {}, 30));
    runTask(trivia.stop());
    runTask(trivia.stop());
    runTask(trivia.start(3, {}, 30));
    runTask(trivia.stop(false));
    ASSERT_TRUE(runUntil([&] { return entries().size() == 4; }));
    EXPECT_EQ(entries()[2], "trivia_stopped   staff");
    EXPECT_EQ(entries()[3], "trivia_started 3  staff");
}

// Both tables have 0 points after question 1, so table 2 leads only because it answered first.
// Table 1's right answer in question 2 must not move it up before the reveal, or the ranking would
// give away who was right.
TEST_F(TriviaServiceTest, EqualPointsKeepTheOrderOfFirstAnswers)
{
    runTask(trivia.start(2, {}, 10));
    trivia.answer(2, gameId(), 1, wrong());
    trivia.answer(1, gameId(), 1, wrong());
    trivia.reveal();
    runTask(trivia.next());
    trivia.answer(1, gameId(), 2, correct());
    EXPECT_EQ(phone(1)["leaderboard"][0]["tableId"], 2) << "during a question the points up to the last one";
    trivia.reveal();
    EXPECT_EQ(phone(1)["leaderboard"][0]["tableId"], 1);
    // A phone's own answer and points belong to the current question: table 2 skipped this one, so
    // its choice from question 1 must not show.
    EXPECT_EQ(phone(2)["myAnswer"], nullptr);
    EXPECT_EQ(phone(2)["myPoints"], nullptr);
}

// The time left is worked out when the state is asked for: 20000 - 2500 = 17500 ms, and one second
// later 16500, with no other change to the game. The phone gets its own choice back, but neither
// the right one nor its points.
TEST_F(TriviaServiceTest, DuringAQuestionPhonesSeeTheTimeRunOutButNotTheAnswer)
{
    runTask(trivia.start(1, {}, 20));
    trivia.answer(1, gameId(), 1, correct());
    time.advance(2'500ms);
    const Json state = phone(1);
    EXPECT_EQ(state["phase"], "question");
    EXPECT_EQ(state["remainingMs"], 17'500);
    EXPECT_EQ(state["correct"], nullptr);
    EXPECT_EQ(state["myAnswer"], correct());
    EXPECT_EQ(state["myPoints"], nullptr);
    EXPECT_EQ(state["question"]["text"].dump(), R"({"en":")" + utf8(status().question.text.of(QStringLiteral("en"))) + R"("})");
    EXPECT_EQ(state["question"]["answers"].size(), 3u);
    time.advance(1s);
    EXPECT_EQ(phone(1)["remainingMs"], 16'500);
}

TEST_F(TriviaServiceTest, WatchTellsTheStatusAfterEveryChange)
{
    std::vector<std::optional<TriviaPhase>> phases;
    // A listener first gets the present status, here none. The subscription is kept in a variable
    // so that listening lasts through the test, and it is destroyed before the vector its callback
    // writes to.
    const Subscription listening = trivia.watch().listen([&](const std::optional<TriviaStatus>& s) {
        phases.push_back(s ? std::optional(s->phase) : std::nullopt);
    });
    runTask(trivia.start(1, {}, 10));
    // The watch tells the status as it stands when it delivers: the question is seen before the
    // clock moves on.
    ASSERT_TRUE(runUntil([&] { return phases.size() == 2; }));
    time.advance(10s);
    ASSERT_TRUE(runUntil([&] { return phases.size() == 3; }));
    EXPECT_EQ(phases, (std::vector<std::optional<TriviaPhase>>{std::nullopt, TriviaPhase::question, TriviaPhase::reveal}));
}

} // namespace
} // namespace ostrel
