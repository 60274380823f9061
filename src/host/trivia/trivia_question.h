#pragma once

#include "core/i18n.h"
#include "core/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// One multiple-choice question of the restaurant's own trivia, in several languages.
struct TriviaQuestion {
    LText text;
    std::vector<LText> answers;
    // The index of the right answer.
    std::int64_t correct = 0;

    // Playable: a text, at least two answers and a right answer among them.
    [[nodiscard]] bool isValid() const;
    // Throws JsonFormatError for answers that are not a list or a right answer that is not a
    // whole number.
    [[nodiscard]] static TriviaQuestion fromJson(const Json& value);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const TriviaQuestion&, const TriviaQuestion&) = default;
};

// The valid questions of the stored list; a value that can't be read at all is no questions.
[[nodiscard]] std::vector<TriviaQuestion> parseTriviaQuestions(const std::optional<QString>& stored);

// The stored form: a JSON array of the questions, in order.
[[nodiscard]] QString triviaQuestionsText(const std::vector<TriviaQuestion>& questions);

} // namespace ostrel
