// The trivia question editor's reading and saving of one language's texts.
#include "host/ui/social/trivia_rules.h"

namespace ostrel {

namespace {

// Turns a stored question into the editor's fields for one language and back again. draftOf()
// fills the fields, and editedQuestion() builds a new question from them or refuses the draft.
// Both match answers by field position, which lets replaced() start from the old text and change
// one language in it.
LText replaced(const LText* old, const QString& language, const QString& text)
{
    return old ? old->withText(language, text) : LText::single(language, text);
}

} // namespace

QuestionDraft draftOf(const std::optional<TriviaQuestion>& question, const QString& language)
{
    QuestionDraft draft;
    if (!question)
        return draft;
    draft.text = question->text.of(language);
    for (std::size_t i = 0; i < draft.answers.size() && i < question->answers.size(); ++i)
        draft.answers[i] = question->answers[i].of(language);
    draft.right = static_cast<int>(question->correct);
    return draft;
}

std::optional<TriviaQuestion> editedQuestion(const std::optional<TriviaQuestion>& question, const QString& language,
                                             const QuestionDraft& draft)
{
    TriviaQuestion out;
    bool rightTaken = false;
    for (std::size_t i = 0; i < draft.answers.size(); ++i) {
        const QString answer = draft.answers[i].trimmed();
        if (answer.isEmpty())
            continue;
        if (static_cast<int>(i) == draft.right) {
            // Counts the answers kept so far, not the fields: with "A", empty, "C", "D" and the
            // right answer in field 2, only "A" is stored yet, so correct becomes 1.
            out.correct = static_cast<std::int64_t>(out.answers.size());
            rightTaken = true;
        }
        const LText* old = question && i < question->answers.size() ? &question->answers[i] : nullptr;
        out.answers.push_back(replaced(old, language, answer));
    }
    const QString text = draft.text.trimmed();
    if (text.isEmpty() || out.answers.size() < 2 || !rightTaken)
        return std::nullopt;
    out.text = replaced(question ? &question->text : nullptr, language, text);
    return out;
}

} // namespace ostrel
