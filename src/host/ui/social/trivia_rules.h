#pragma once

#include "host/trivia/trivia_question.h"

#include <QString>

#include <array>
#include <optional>

namespace ostrel {

inline constexpr int kEditorAnswers = 4;

// The question editor's fields in one language.
struct QuestionDraft {
    QString text;
    std::array<QString, kEditorAnswers> answers;
    // The position of the right answer among the four fields.
    int right = 0;
};

// The fields of `question` (none: a new one) as the editor opens them in `language`.
[[nodiscard]] QuestionDraft draftOf(const std::optional<TriviaQuestion>& question, const QString& language);

// The saved question: texts trimmed, empty answers left out and the rest moved up, only this
// language's texts replaced. None without a text, with fewer than two answers or with the
// right answer on an empty field.
[[nodiscard]] std::optional<TriviaQuestion> editedQuestion(const std::optional<TriviaQuestion>& question,
                                                           const QString& language, const QuestionDraft& draft);

} // namespace ostrel
