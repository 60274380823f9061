#pragma once

#include "core/async/stream.h"
#include "core/async/timer.h"
#include "core/clock.h"
#include "core/json.h"
#include "core/models/social.h"
#include "host/trivia/trivia_status.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ostrel {

class ActivityLog;
class HostEventBus;
class SettingsService;

// The tables as the social view lists them, for labels and nicknames on the leaderboard.
using PresenceList = std::function<QCoro::Task<std::vector<TablePresence>>()>;

// A timed quiz that every table plays on its phones: at most one game, in memory. Every change
// of the game is announced with TriviaChanged.
class TriviaService {
public:
    static constexpr const char* kQuestionsKey = "triviaQuestions";
    static constexpr int kMinSeconds = 5;
    static constexpr int kMaxSeconds = 120;
    static constexpr qsizetype kMaxPrizeChars = 60;
    static constexpr std::chrono::seconds kRevealTime{8};
    // The finished game stays on the phones this long.
    static constexpr std::chrono::seconds kFinishedTime{120};
    static constexpr std::int64_t kBasePoints = 100;
    // Added in full for an answer at once, in part as the time runs out.
    static constexpr std::int64_t kSpeedPoints = 50;
    static constexpr int kLeaderboardRows = 5;

    TriviaService(SettingsService& settings, PresenceList presence, HostEventBus& events, ActivityLog& activity,
                  Clock clock = systemClock(), Timers timers = loopTimers());
    TriviaService(const TriviaService&) = delete;
    TriviaService& operator=(const TriviaService&) = delete;

    // Reads a stored list whole, throwing where a question does not read.
    static void readStored(const QString& stored);
    [[nodiscard]] static bool readable(const std::optional<QString>& stored);

    // The question store. A stored list that does not read is taken from the newest backup that
    // holds one that does (SettingsService::mendFromBackups), before it is read or written.
    [[nodiscard]] QCoro::Task<std::vector<TriviaQuestion>> questions();
    [[nodiscard]] Stream<std::vector<TriviaQuestion>> watchQuestions();
    QCoro::Task<> saveQuestions(std::vector<TriviaQuestion> questions);
    // Stored questions carry no id: a question is known by its content as staff last saw it.
    // Each change reads and writes the stored list in one step, so changes made at once all
    // hold. `question` takes the place of the stored question equal to `replaced`, or goes at
    // the end when there is none (a new question, or one deleted meanwhile).
    QCoro::Task<> saveQuestion(std::optional<TriviaQuestion> replaced, TriviaQuestion question);
    // Takes the stored question equal to `question` out; none such changes nothing.
    QCoro::Task<> deleteQuestion(TriviaQuestion question);

    // Staff. A new game replaces a running one.
    QCoro::Task<> start(int count, QString prize, int seconds);
    // Ends the answer time early; the timer calls it at the deadline.
    void reveal();
    // After a reveal: the next question, or the end of the game.
    QCoro::Task<> next(bool byTimer = false);
    QCoro::Task<> stop(bool logged = true);

    // A phone's answer; refusals are ProtocolException. A table's first answer counts.
    void answer(std::int64_t tableId, QString gameId, int no, int choice);

    // The "trivia.state" payload of each table, from one reading of the game.
    [[nodiscard]] QCoro::Task<std::function<Json(std::int64_t)>> phoneStates();
    [[nodiscard]] QCoro::Task<std::optional<TriviaStatus>> status();
    // The status at once, then after every TriviaChanged.
    [[nodiscard]] Stream<std::optional<TriviaStatus>> watch();

    void dispose();

private:
    QCoro::Task<> mend();
    // `change` runs on the database's worker, on the valid stored questions.
    QCoro::Task<> changeQuestions(std::function<void(std::vector<TriviaQuestion>&)> change);

    struct Answer {
        int choice = 0;
        std::int64_t points = 0;
    };
    struct Game {
        QString id;
        std::vector<TriviaQuestion> questions;
        int seconds = 0;
        QString prize;
        int index = 0;
        TriviaPhase phase = TriviaPhase::question;
        QDateTime deadline;
        // By table, in arrival order.
        std::vector<std::pair<std::int64_t, Answer>> answers;
        // By table, in the order tables first answered.
        std::vector<std::pair<std::int64_t, std::int64_t>> totals;

        [[nodiscard]] const Answer* answerOf(std::int64_t tableId) const;
    };

    void ask(int index);
    void close();
    [[nodiscard]] QCoro::Task<std::vector<TriviaScore>> scores(Game game);
    [[nodiscard]] std::int64_t remainingMs(const Game& game) const;
    void changed();

    SettingsService& m_settings;
    PresenceList m_presence;
    HostEventBus& m_events;
    ActivityLog& m_activity;
    Clock m_clock;
    std::unique_ptr<Timer> m_timer;
    std::optional<Game> m_game;
};

} // namespace ostrel
