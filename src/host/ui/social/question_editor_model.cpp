// The trivia question editor's fields and save.
#include "host/ui/social/question_editor_model.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/guard.h"
#include "host/ui/social/trivia_rules.h"

#include <stdexcept>

namespace ostrel {

// Holds one stored trivia question and shows its text, answers and right index in the chosen
// language. Setting the question or the language emits changed, after which the getters each read
// a fresh draft through draftOf(). save() lays the typed fields over the held question and hands
// back JSON; it does not update the held question itself.
void QuestionEditorModel::setQuestion(const QString& json)
{
    m_question = json;
    m_input = json.isEmpty() ? std::nullopt : std::optional(TriviaQuestion::fromJson(parseJson(json.toStdString())));
    Q_EMIT changed();
}

void QuestionEditorModel::setLanguage(const QString& language)
{
    m_language = language;
    Q_EMIT changed();
}

QString QuestionEditorModel::text() const
{
    return draftOf(m_input, m_language).text;
}

QStringList QuestionEditorModel::answers() const
{
    const QuestionDraft draft = draftOf(m_input, m_language);
    return QStringList(draft.answers.begin(), draft.answers.end());
}

int QuestionEditorModel::right() const
{
    return draftOf(m_input, m_language).right;
}

QString QuestionEditorModel::save(const QString& text, const QStringList& answers, int right)
{
    QuestionDraft draft{.text = text, .right = right};
    // Answers beyond kEditorAnswers are ignored, and a shorter list leaves the remaining slots as
    // the draft created them.
    for (int i = 0; i < kEditorAnswers && i < answers.size(); ++i)
        draft.answers[std::size_t(i)] = answers[i];
    const std::optional<TriviaQuestion> saved = editedQuestion(m_input, m_language, draft);
    if (!saved) {
        // The exception is only built to carry the message to showError(); nothing is thrown to
        // the caller.
        showError(this, std::make_exception_ptr(
                            std::invalid_argument("Write the question and at least two answers, one of them right")));
        return {};
    }
    return QString::fromStdString(saved->toJson().dump());
}

} // namespace ostrel
