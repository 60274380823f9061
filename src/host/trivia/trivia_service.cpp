// The trivia game: questions on a timer, answers, points and the leaderboard.
#include "host/trivia/trivia_service.h"

#include "core/async/stream_views.h"
#include "core/async/task.h"
#include "core/protocol.h"
#include "core/record_list.h"
#include "core/text.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <QRandomGenerator>

#include <algorithm>
#include <stdexcept>

namespace ostrel {
namespace {

// Leaves `correct` out on purpose of the phone's copy: phoneStates() sends it as a separate field,
// filled in once the answer time is over.
[[nodiscard]] Json questionJson(const TriviaQuestion& question)
{
    Json json = Json::object();
    json["text"] = question.text.toJson();
    json["answers"] = recordsJson(question.answers);
    return json;
}

} // namespace

// The pointer leads into `answers`, so it holds only until that vector is next added to or
// cleared. Null means the table has not answered the current question.
const TriviaService::Answer* TriviaService::Game::answerOf(std::int64_t tableId) const
{
    for (const auto& [table, answer] : answers)
        if (table == tableId)
            return &answer;
    return nullptr;
}

TriviaService::TriviaService(SettingsService& settings, PresenceList presence, HostEventBus& events,
                             ActivityLog& activity, Clock clock, Timers timers)
    : m_settings(settings), m_presence(std::move(presence)), m_events(events), m_activity(activity),
      m_clock(std::move(clock)), m_timer(timers())
{
}

// Called for its exception alone; the records it reads are thrown away.
void TriviaService::readStored(const QString& stored)
{
    readRecordList<TriviaQuestion>(utf8(stored));
}

QCoro::Task<> TriviaService::mend()
{
    return m_settings.mendFromBackups(QString::fromLatin1(kQuestionsKey), &readStored, QStringLiteral("[]"));
}

// Nothing stored counts as readable, since an absent list is simply empty and needs no mending.
bool TriviaService::readable(const std::optional<QString>& stored)
{
    try {
        if (stored)
            readStored(*stored);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QCoro::Task<std::vector<TriviaQuestion>> TriviaService::questions()
{
    auto reading = m_settings.getMendedValue(QString::fromLatin1(kQuestionsKey), &readable, &readStored, QStringLiteral("[]"));
    co_return parseTriviaQuestions(co_await reading);
}

Stream<std::vector<TriviaQuestion>> TriviaService::watchQuestions()
{
    return mapped<std::vector<TriviaQuestion>>(m_settings.watchValue(QString::fromLatin1(kQuestionsKey)),
                                               [this](const std::optional<QString>& stored) {
                                                   // The mended list comes through the watch in turn.
                                                   if (!readable(stored))
                                                       spawn(mend());
                                                   return parseTriviaQuestions(stored);
                                               });
}

QCoro::Task<> TriviaService::saveQuestions(std::vector<TriviaQuestion> questions)
{
    auto mending = mend();
    co_await mending;
    auto storing = m_settings.setValue(QString::fromLatin1(kQuestionsKey), triviaQuestionsText(questions));
    co_await storing;
    auto logging = m_activity.staff(QStringLiteral("trivia_questions_saved"),
                                    {.details = QString::number(questions.size())});
    co_await logging;
}

QCoro::Task<> TriviaService::saveQuestion(std::optional<TriviaQuestion> replaced, TriviaQuestion question)
{
    return changeQuestions([replaced = std::move(replaced), question = std::move(question)](std::vector<TriviaQuestion>& list) {
        // Equality is by content, so of two identical stored questions only the first is replaced.
        // An end iterator covers both a new question and one that is no longer stored.
        const auto found = replaced ? std::find(list.begin(), list.end(), *replaced) : list.end();
        if (found != list.end())
            *found = question;
        else
            list.push_back(question);
    });
}

QCoro::Task<> TriviaService::deleteQuestion(TriviaQuestion question)
{
    return changeQuestions([question = std::move(question)](std::vector<TriviaQuestion>& list) {
        // Takes out the first match only; a second identical question stays in the list.
        const auto found = std::find(list.begin(), list.end(), question);
        if (found != list.end())
            list.erase(found);
    });
}

QCoro::Task<> TriviaService::changeQuestions(std::function<void(std::vector<TriviaQuestion>&)> change)
{
    auto mending = mend();
    co_await mending;
    // Written on the worker, read here once the job has ended.
    auto count = std::make_shared<std::size_t>(0);
    // The job reads the list as it is when the job runs, not as it was when the change was asked
    // for. Parsing leaves out invalid questions, so writing the result back also removes them from
    // the store.
    auto storing = m_settings.updateValue(QString::fromLatin1(kQuestionsKey), [change, count](std::optional<QString> stored) {
        std::vector<TriviaQuestion> list = parseTriviaQuestions(stored);
        change(list);
        *count = list.size();
        return triviaQuestionsText(list);
    });
    co_await storing;
    auto logging = m_activity.staff(QStringLiteral("trivia_questions_saved"), {.details = QString::number(*count)});
    co_await logging;
}

QCoro::Task<> TriviaService::start(int count, QString prize, int seconds)
{
    // A running game goes on while the questions are read, and it survives when the pool turns out
    // empty, because m_game and the timer are touched only after that check.
    auto reading = questions();
    std::vector<TriviaQuestion> pool = co_await reading;
    if (pool.empty())
        throw std::invalid_argument("Add some questions first");
    std::shuffle(pool.begin(), pool.end(), *QRandomGenerator::global());
    m_timer->stop();
    // Asking for 0 or -3 questions gives 1, and asking for 10 out of 4 gives 4. Testing for less
    // than 1 before the cast keeps a negative count from turning into a huge size. The pool can't
    // be empty here, which the clamp and ask(0) both rely on.
    pool.resize(std::clamp<size_t>(count < 1 ? 1 : static_cast<size_t>(count), 1, pool.size()));

    m_game = Game{.id = newId(),
                  .questions = std::move(pool),
                  .seconds = std::clamp(seconds, kMinSeconds, kMaxSeconds),
                  .prize = firstChars(prize.trimmed(), kMaxPrizeChars)};
    // Taken before the wait below, so the log entry does not depend on m_game, which another call
    // may have reset by then.
    const QString asked = QString::number(m_game->questions.size());
    ask(0);
    auto logging = m_activity.staff(QStringLiteral("trivia_started"), {.details = asked});
    co_await logging;
}

// Needs a game and an index within its questions; start() and next() see to both. Clearing the
// answers lets every table answer again, while the totals carry over from question to question.
void TriviaService::ask(int index)
{
    m_game->index = index;
    m_game->phase = TriviaPhase::question;
    m_game->answers.clear();
    // answer() compares with this deadline itself, so an answer arriving at or after it is refused
    // even if the timer fires a little late.
    m_game->deadline = m_clock().addSecs(m_game->seconds);
    m_timer->start(std::chrono::seconds(m_game->seconds), [this] { reveal(); });
    changed();
}

void TriviaService::reveal()
{
    // Staff and the timer can both ask for the reveal of one question. The second call stops here;
    // otherwise the points below would be added twice.
    if (!m_game || m_game->phase != TriviaPhase::question)
        return;
    m_game->phase = TriviaPhase::reveal;
    // Points reach the totals only here. A wrong answer adds 0 but still creates an entry, so a
    // table that has answered nothing correctly is ranked too.
    for (const auto& [table, answer] : m_game->answers) {
        auto total = std::find_if(m_game->totals.begin(), m_game->totals.end(),
                                  [table = table](const auto& t) { return t.first == table; });
        if (total == m_game->totals.end())
            m_game->totals.emplace_back(table, answer.points);
        else
            total->second += answer.points;
    }
    m_timer->start(kRevealTime, [this] { spawn(next(true)); });
    changed();
}

QCoro::Task<> TriviaService::next(bool byTimer)
{
    // Staff and the reveal timer may both call this. Whichever comes second finds another phase
    // and leaves the game alone, so no question is skipped.
    if (!m_game || m_game->phase != TriviaPhase::reveal)
        co_return;
    // With three questions, indexes 0 and 1 lead to another question and index 2 ends the game.
    if (m_game->index + 1 < static_cast<int>(m_game->questions.size())) {
        ask(m_game->index + 1);
        co_return;
    }
    // Set before the first wait, so that a second call made meanwhile returns at the top and the
    // end is logged once.
    m_game->phase = TriviaPhase::finished;
    m_timer->start(kFinishedTime, [this] { close(); });
    changed();

    // scores() works on its own copy of the game, since close() may reset m_game while the tables
    // are being read.
    auto scoring = scores(*m_game);
    const std::vector<TriviaScore> ranked = co_await scoring;
    // The front row is the winner. If no table ever answered, the entry is logged with 0 points
    // and an empty table.
    const QString table = ranked.empty() ? QString() : ranked.front().label;
    const QString points = QString::number(ranked.empty() ? 0 : ranked.front().points);
    auto logging = byTimer ? m_activity.system(QStringLiteral("trivia_finished"), points, table)
                           : m_activity.staff(QStringLiteral("trivia_finished"), {.details = points, .table = table});
    co_await logging;
}

void TriviaService::close()
{
    m_timer->stop();
    m_game.reset();
    changed();
}

QCoro::Task<> TriviaService::stop(bool logged)
{
    if (!m_game)
        co_return;
    // Read before close() discards the game. A finished game was already logged by next(), so
    // ending its display adds no "trivia_stopped" entry.
    const bool finished = m_game->phase == TriviaPhase::finished;
    close();
    if (logged && !finished) {
        auto logging = m_activity.staff(QStringLiteral("trivia_stopped"));
        co_await logging;
    }
}

void TriviaService::answer(std::int64_t tableId, QString gameId, int no, int choice)
{
    // `no` counts from 1 and `index` from 0, so question number 1 matches index 0. The game id and
    // number together turn away answers meant for another game or an earlier question.
    if (!m_game || m_game->id != gameId || no != m_game->index + 1 || m_game->phase != TriviaPhase::question ||
        m_clock() >= m_game->deadline)
        refuse(refusals::kTooLate, QStringLiteral("Too late for this question"));
    // A repeated answer is ignored without a refusal, so a phone that sends twice sees no error
    // and its first choice stands.
    if (m_game->answerOf(tableId))
        return;
    const TriviaQuestion& question = m_game->questions[m_game->index];
    if (choice < 0 || choice >= static_cast<int>(question.answers.size()))
        refuse(refusals::kBadRequest, QStringLiteral("Unknown answer"));

    std::int64_t points = 0;
    if (choice == question.correct) {
        // kSpeedPoints × remaining / whole time, rounded half up, in whole numbers.
        const std::int64_t whole = std::int64_t{m_game->seconds} * 1000;
        // For a 20 second question `whole` is 20000. With 10000 ms left the bonus is (1000000 +
        // 20000) / 40000 = 25, giving 125 points. With 200 ms left the exact bonus is 0.5 and
        // becomes 1; with 199 ms it is 0.
        points = kBasePoints + (2 * kSpeedPoints * remainingMs(*m_game) + whole) / (2 * whole);
    }
    m_game->answers.emplace_back(tableId, Answer{choice, points});
    changed();
}

// The upper limit matters if the clock is set back during a question: the bonus in answer() then
// can't exceed kSpeedPoints.
std::int64_t TriviaService::remainingMs(const Game& game) const
{
    return std::clamp<std::int64_t>(m_clock().msecsTo(game.deadline), 0, std::int64_t{game.seconds} * 1000);
}

QCoro::Task<std::vector<TriviaScore>> TriviaService::scores(Game game)
{
    auto reading = m_presence();
    const std::vector<TablePresence> tables = co_await reading;
    std::vector<TriviaScore> ranked;
    for (const auto& [tableId, points] : game.totals) {
        const auto found = std::find_if(tables.begin(), tables.end(),
                                        [tableId = tableId](const TablePresence& t) { return t.tableId == tableId; });
        // A table that is no longer in the presence list keeps its points and is shown as "?".
        ranked.push_back(found == tables.end() ? TriviaScore{tableId, QStringLiteral("?"), QString(), points}
                                               : TriviaScore{tableId, found->label, found->nickname, points});
    }
    // Tables with equal points keep the order of `totals`, so the one that answered first in the
    // game ranks higher.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const TriviaScore& a, const TriviaScore& b) { return a.points > b.points; });
    co_return ranked;
}

QCoro::Task<std::function<Json(std::int64_t)>> TriviaService::phoneStates()
{
    if (!m_game)
        co_return [](std::int64_t) { return Json{{"active", false}}; };
    // The game and its remaining time are taken together before the wait, so every field sent
    // describes the same moment even if the game moves on meanwhile.
    const Game game = *m_game;
    const std::int64_t remaining = game.phase == TriviaPhase::question ? remainingMs(game) : 0;
    auto scoring = scores(game);
    const std::vector<TriviaScore> ranked = co_await scoring;

    Json shared = Json::object();
    shared["active"] = true;
    shared["id"] = utf8(game.id);
    shared["phase"] = utf8(triviaPhaseName(game.phase));
    shared["no"] = game.index + 1;
    shared["total"] = game.questions.size();
    shared["seconds"] = game.seconds;
    shared["remainingMs"] = remaining;
    shared["question"] = questionJson(game.questions[game.index]);
    // Null while answers are still accepted, so a phone can't learn the right answer early.
    shared["correct"] = game.phase == TriviaPhase::question ? Json(nullptr) : Json(game.questions[game.index].correct);
    shared["myAnswer"] = nullptr;
    shared["myPoints"] = nullptr;
    Json leaderboard = Json::array();
    for (size_t i = 0; i < ranked.size() && i < static_cast<size_t>(kLeaderboardRows); ++i)
        leaderboard.push_back(ranked[i].toJson());
    shared["leaderboard"] = std::move(leaderboard);
    shared["prize"] = utf8(game.prize);

    // The returned function owns its copies and does not look at m_game, so it can be called for
    // each table after the game has changed or closed.
    co_return [game, shared](std::int64_t tableId) {
        Json state = shared;
        if (const Answer* answer = game.answerOf(tableId)) {
            state["myAnswer"] = answer->choice;
            // Points above 0 would reveal that the choice was right, so they are held back until
            // the reveal; the table's own choice is shown at once.
            if (game.phase != TriviaPhase::question)
                state["myPoints"] = answer->points;
        }
        return state;
    };
}

QCoro::Task<std::optional<TriviaStatus>> TriviaService::status()
{
    if (!m_game)
        co_return std::nullopt;
    const Game game = *m_game;
    auto scoring = scores(game);
    std::vector<TriviaScore> ranked = co_await scoring;
    co_return TriviaStatus{game.phase,
                           game.index + 1,
                           static_cast<int>(game.questions.size()),
                           game.questions[game.index],
                           static_cast<int>(game.answers.size()),
                           std::move(ranked)};
}

Stream<std::optional<TriviaStatus>> TriviaService::watch()
{
    using Status = std::optional<TriviaStatus>;
    return Stream<Status>([this](StreamSink<Status> sink) -> std::function<void()> {
        // Readings may end out of order; an older one is never told after a newer one.
        auto asked = std::make_shared<std::int64_t>(0);
        auto told = std::make_shared<std::int64_t>(0);
        auto tell = [this, sink, asked, told] {
            // The coroutine gets all it needs as parameters, which are kept in its frame. Captures
            // would live in the lambda object, which is gone once this statement ends, while the
            // reading may still be waiting. Numbers are given when a reading starts: if reading 2
            // ends before reading 1, `told` is 2 and the result of 1 is dropped.
            spawn([](QCoro::Task<Status> reading, StreamSink<Status> sink, std::shared_ptr<std::int64_t> told,
                     std::int64_t number) -> QCoro::Task<> {
                Status status = co_await std::move(reading);
                if (number > *told) {
                    *told = number;
                    sink.data(status);
                }
            }(status(), sink, told, ++*asked));
        };
        tell();
        auto listening = std::make_shared<Subscription>(m_events.stream().listen([tell](const HostEvent& e) {
            if (std::holds_alternative<TriviaChanged>(e))
                tell();
        }));
        return [listening] { listening->cancel(); };
    });
}

// Stops the timer only: unlike close(), it keeps the game and announces nothing.
void TriviaService::dispose()
{
    m_timer->stop();
}

void TriviaService::changed()
{
    m_events.emit(TriviaChanged{});
}

} // namespace ostrel
