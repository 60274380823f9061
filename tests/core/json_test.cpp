/*
 * Checks that parseJson limits nesting and reports bad input as JsonFormatError.
 */
#include "core/json.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

std::string nested(int depth, const char* open, const char* close)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(ParseJson, NestingStopsAtTheLimit)
{
    struct Case {
        const char* open;
        const char* close;
        int levelsEach;
    } cases[] = {{"[", "]", 1}, {R"({"a":)", "}", 1}, {R"([{"a":)", "}]", 2}};
    for (const Case& c : cases) {
        // The third shape opens an array and an object per repeat, so half as many repeats reach
        // the limit; one repeat more must fail.
        const int deepest = kMaxJsonDepth / c.levelsEach;
        EXPECT_NO_THROW((void)parseJson(nested(deepest, c.open, c.close))) << c.open;
        EXPECT_THROW((void)parseJson(nested(deepest + 1, c.open, c.close)), JsonFormatError) << c.open;
    }
}

TEST(ParseJson, EveryFailureOfTheLibraryIsAFormatError)
{
    // 1e308 still fits a double, while 1e400 overflows. The later texts are cut short, hold half a
    // surrogate pair, or are invalid UTF-8.
    EXPECT_EQ(parseJson("[1e308]").at(0).get<double>(), 1e308);
    for (const char* text : {"1e400", "[-1e400]", R"({"x":1e400})", "[1,", "\"\\ud800\"", "\"a\xff\""})
        EXPECT_THROW((void)parseJson(text), JsonFormatError) << text;
}

} // namespace
} // namespace ostrel
