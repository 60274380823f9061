#pragma once

#include "core/json.h"
#include "host/trivia/trivia_question.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ostrel {

// Sent to phones by name, in this order.
enum class TriviaPhase { question, reveal, finished };

[[nodiscard]] QString triviaPhaseName(TriviaPhase phase);

// One row of the leaderboard.
struct TriviaScore {
    std::int64_t tableId = 0;
    // "?" for a table the social view does not list.
    QString label;
    QString nickname;
    std::int64_t points = 0;

    [[nodiscard]] Json toJson() const;
    friend bool operator==(const TriviaScore&, const TriviaScore&) = default;
};

// The running game as the host screen shows it.
struct TriviaStatus {
    TriviaPhase phase = TriviaPhase::question;
    // 1-based.
    int no = 0;
    int total = 0;
    TriviaQuestion question;
    // Tables that answered the current question.
    int answered = 0;
    // Highest first.
    std::vector<TriviaScore> scores;

    friend bool operator==(const TriviaStatus&, const TriviaStatus&) = default;
};

} // namespace ostrel
