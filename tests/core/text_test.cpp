#include "core/text.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(FirstChars, NeverSplitsASurrogatePair)
{
    const QString smile = QStringLiteral("ab😀cd"); // the emoji is two UTF-16 units at 2 and 3
    struct Case {
        qsizetype n;
        QString expected;
    } cases[] = {
        {0, QString()},       {-1, QString()},  {2, QStringLiteral("ab")},
        {3, QStringLiteral("ab")}, // would end inside the emoji
        {4, QStringLiteral("ab😀")}, {100, smile},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstChars(smile, c.n), c.expected) << c.n;
}

} // namespace
} // namespace ostrel
