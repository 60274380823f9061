// Trivia questions and their stored list.
#include "host/trivia/trivia_question.h"

#include <algorithm>

namespace ostrel {

bool TriviaQuestion::isValid() const
{
    // With three answers `correct` may be 0 to 2. The size is cast to a signed type so that the
    // comparison stays signed like `correct` itself.
    return !text.isEmpty() && answers.size() >= 2 && correct >= 0 &&
           correct < static_cast<std::int64_t>(answers.size());
}

// Checks the form only, not isValid(): a `correct` of 7 with three answers still reads, and
// parseTriviaQuestions() drops that question later.
TriviaQuestion TriviaQuestion::fromJson(const Json& value)
{
    const JsonFields fields(value, "trivia question");
    return {LText::fromJson(fields.member("text")),
            fields.list("answers", [](const Json& answer) { return LText::fromJson(answer); }),
            fields.integer("correct")};
}

Json TriviaQuestion::toJson() const
{
    Json json = Json::object();
    json["text"] = text.toJson();
    json["answers"] = recordsJson(answers);
    json["correct"] = correct;
    return json;
}

std::vector<TriviaQuestion> parseTriviaQuestions(const std::optional<QString>& stored)
{
    if (!stored)
        return {};
    std::vector<TriviaQuestion> questions;
    try {
        const Json list = parseJson(utf8(*stored));
        if (!list.is_array())
            return {};
        for (const Json& element : list)
            questions.push_back(TriviaQuestion::fromJson(element));
    } catch (const JsonFormatError&) {
        // One unreadable question makes the whole list unreadable.
        return {};
    }
    // Unlike an unreadable question, one that reads but can't be played costs only itself; the
    // others keep their order.
    std::erase_if(questions, [](const TriviaQuestion& q) { return !q.isValid(); });
    return questions;
}

QString triviaQuestionsText(const std::vector<TriviaQuestion>& questions)
{
    return fromUtf8(dumpJson(recordsJson(questions)));
}

} // namespace ostrel
