/*
 * Checks writing a time as UTC text with milliseconds and reading it back from several ISO forms.
 */
#include "core/iso_time.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(IsoTime, WritesUtcWithMillisecondsAndReadsTheCommonForms)
{
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1714564999123, Qt::UTC);
    // The local time passed in has to be converted back to UTC.
    EXPECT_EQ(isoUtc(instant.toLocalTime()), "2024-05-01T12:03:19.123Z");
    struct Case {
        const char* text;
        std::optional<QDateTime> expected;
    };
    // 14:03:19.123 at +02:00 is 12:03:19.123 UTC, the same instant.
    const Case cases[] = {
        {"2024-05-01T12:03:19.123Z", instant},
        {"2024-05-01T12:03:19Z", instant.addMSecs(-123)},
        {"2024-05-01T14:03:19.123+02:00", instant},
        {"2024-05-01T14:03:19", QDateTime(QDate(2024, 5, 1), QTime(14, 3, 19))}, // local, as Berlin is
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = parseIsoTime(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed, c.expected) << c.text;
        if (parsed) {
            // QDateTime equality compares instants, so the local time spec needs its own check.
            EXPECT_EQ(parsed->timeSpec(), Qt::LocalTime) << c.text;
        }
    }
}

} // namespace
} // namespace ostrel
