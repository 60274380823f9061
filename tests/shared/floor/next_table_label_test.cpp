#include "shared/floor/next_table_label.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(NextTableLabel, OneMoreThanTheLargestWholeNumber)
{
    const struct {
        std::vector<QString> labels;
        QString next;
    } cases[] = {
        {{"1", "2", "Bar", " 7 "}, "8"},
        {{}, "1"},
        {{"Bar", "Terrace"}, "1"},
        {{"+5", "3"}, "6"},
        {{"-5"}, "-4"},
        {{"-5", "Bar", "-2"}, "-1"},
        // Not whole numbers, though they begin with digits.
        {{"1.5", "12a", "4 4", "0x10"}, "1"},
        {{QString::fromUtf8("\u0663")}, "1"},
        // Numbers with no successor in 64 bits are not table numbers.
        {{"9223372036854775807", "99999999999999999999", "2"}, "3"},
        {{"9223372036854775806"}, "9223372036854775807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextTableLabel(c.labels), c.next) << c.labels.size() << " labels";
}

} // namespace
} // namespace ostrel
