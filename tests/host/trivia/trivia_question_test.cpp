/*
 * Pins down how a stored JSON text becomes a list of trivia questions and back. Reading has two
 * levels of failure: a well-formed question that cannot be played is dropped alone, while a wrong
 * JSON shape or type empties the whole list.
 */
#include "host/trivia/trivia_question.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(TriviaQuestions, StoredListsReadForgivingly)
{
    // Placed first in most of the lists below, so a count of 1 means only its neighbour was
    // dropped and 0 means the good question was lost too.
    const QString good = QStringLiteral(R"({"text":{"en":"Capital?"},"answers":[{"en":"A"},{"en":"B"}],"correct":1})");
    const struct {
        const char* name;
        std::optional<QString> stored;
        size_t kept;
    } cases[] = {
        {"absent", std::nullopt, 0},
        {"one good", QStringLiteral("[%1]").arg(good), 1},
        {"one answer only is left out",
         QStringLiteral(R"([%1,{"text":{"en":"Q"},"answers":[{"en":"A"}],"correct":0}])").arg(good), 1},
        {"correct equal to the number of answers is left out",
         QStringLiteral(R"([%1,{"text":{"en":"Q"},"answers":[{"en":"A"},{"en":"B"}],"correct":2}])").arg(good), 1},
        {"blank languages only are left out",
         QStringLiteral(R"([%1,{"text":{"en":"  ","mn":""},"answers":[{"en":"A"},{"en":"B"}]}])").arg(good), 1},
        {"correct 1.5 makes the whole list unreadable",
         QStringLiteral(R"([%1,{"text":{"en":"Q"},"answers":[{"en":"A"},{"en":"B"}],"correct":1.5}])").arg(good), 0},
        {"answers not a list", QStringLiteral(R"([%1,{"text":{"en":"Q"},"answers":{"en":"A"}}])").arg(good), 0},
        {"an element that is not an object", QStringLiteral("[%1, 3]").arg(good), 0},
        {"an object instead of a list", good, 0},
        {"not JSON", QStringLiteral("[%1").arg(good), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseTriviaQuestions(c.stored).size(), c.kept) << c.name;
}

TEST(TriviaQuestions, AQuestionKeepsItsJsonForm)
{
    // The third answer is an empty object, yet it must survive reading. Since the result is
    // compared as text, key order and compact spacing must match too.
    const QString text = QStringLiteral(R"([{"text":{"en":"Q","mn":"А"},"answers":[{"en":"A"},{"en":"B"},{}],"correct":0}])");
    const std::vector<TriviaQuestion> read = parseTriviaQuestions(text);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].answers.size(), 3u) << "answers' texts are not looked at";
    EXPECT_EQ(triviaQuestionsText(read), text);
}

} // namespace
} // namespace ostrel
