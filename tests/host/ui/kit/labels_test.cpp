/*
 * Checks how codes, times, lists and JSON from guests' requests become words in the staff
 * language. That language is shared by the whole process, so the fixture sets English before each
 * test and puts the earlier one back afterwards. Tests that loop over languages leave the last one
 * set, and whatever follows the loop runs in it unless English is set again.
 */
#include "host/texts/host_texts.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/texts_object.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

class Labels : public ::testing::Test {
protected:
    void SetUp() override { setCurrentStaffLanguage(QStringLiteral("en")); }
    void TearDown() override { setCurrentStaffLanguage(m_saved); }

private:
    // Read while the fixture is constructed, which is before SetUp() switches to English, so it
    // holds the language from before the test.
    QString m_saved = currentStaffLanguage();
};

TEST_F(Labels, TimeAgoCutsToWholeMinutesAndHours)
{
    const QDateTime now(QDate(2026, 12, 14), QTime(20, 0));
    // Seconds and minutes are cut, not rounded: 3599 s is 59 min 59 s and reads "59 min ago". The
    // negative case is a time 30 s ahead of now, and hours go on past 24 instead of turning into
    // days.
    const struct {
        qint64 secondsAgo;
        const char* text;
    } cases[] = {
        {-30, "just now"},         {0, "just now"},          {59, "just now"},
        {60, "1 min ago"},         {3599, "59 min ago"},     {61 * 60, "1 h 1 min ago"},
        {120 * 60, "2 h 0 min ago"}, {26 * 3600 + 5 * 60, "26 h 5 min ago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeAgo(now.addSecs(-c.secondsAgo), now), QString::fromUtf8(c.text)) << c.secondsAgo;
}

TEST_F(Labels, CodesBecomeWords)
{
    EXPECT_EQ(requestLabel(QStringLiteral("utensils")), QStringLiteral("Fork & spoon"));
    EXPECT_EQ(requestIcon(QStringLiteral("bill")), QStringLiteral("receipt_long"));
    EXPECT_EQ(requestIcon(QStringLiteral("straw")), QStringLiteral("restaurant"));
    // Sunday is 0 here, unlike QDate::dayOfWeek(), which gives 7 for it.
    EXPECT_EQ(weekdayLabel(1), QStringLiteral("Mon"));
    EXPECT_EQ(weekdayLabel(0), QStringLiteral("Sun"));
    EXPECT_EQ(staffRoleLabel(StaffRole::manager), QStringLiteral("Manager"));
    // A code without a label comes back unchanged in each of these languages.
    for (const char* language : {"en", "ru", "mn"}) {
        setCurrentStaffLanguage(QString::fromLatin1(language));
        EXPECT_EQ(requestLabel(QStringLiteral("vip")), QStringLiteral("vip")) << language;
    }
}

TEST_F(Labels, ListsJoinTheStaffLanguagesWay)
{
    const QStringList names{QStringLiteral("English"), QStringLiteral("Монгол"), QStringLiteral("日本語")};
    const struct {
        const char* language;
        const char* text;
    } cases[] = {{"en", "English, Монгол, and 日本語"}, {"ja", "English、Монгол、日本語"}, {"ru", "English, Монгол и 日本語"}};
    for (const auto& c : cases) {
        setCurrentStaffLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(listText(names), QString::fromUtf8(c.text)) << c.language;
    }
    // Still in Russian, the last language of the loop; a single entry gets no joining word.
    EXPECT_EQ(listText({QStringLiteral("Deutsch")}), QStringLiteral("Deutsch"));
}

TEST_F(Labels, RequestAndCelebrationLines)
{
    ServiceRequest water;
    water.type = QStringLiteral("water");
    water.note = QStringLiteral("no ice");
    EXPECT_EQ(requestText(water), QStringLiteral("Water no ice"));
    ServiceRequest other;
    other.type = QStringLiteral("other");
    other.note = QStringLiteral("charger");
    EXPECT_EQ(requestText(other), QStringLiteral("Request: charger"));

    // Valid JSON that is not an object falls back to the bare word.
    EXPECT_EQ(celebrationText(QStringLiteral("[1, 2]")), QStringLiteral("Celebration"));
    EXPECT_EQ(celebrationText(QStringLiteral(
                  R"({"occasion":"birthday","name":"Anna","withDessert":true,"song":true,"note":"pink candles"})")),
              QStringLiteral("Birthday: Anna · with dessert · a song · “pink candles”"));
    // A false withDessert is not left out but reads "right away", while the absent song, name and
    // note add nothing. The occasion "other" gives the general word.
    EXPECT_EQ(celebrationText(QStringLiteral(R"({"occasion":"other","withDessert":false,"announce":true})")),
              QStringLiteral("Celebration · right away · tell every table"));
}

TEST_F(Labels, HsFromQmlTakesNamedValuesAndPluralsPerLanguage)
{
    const QString dishes = QStringLiteral("{n, plural, one{# dish} other{# dishes}}");
    const Texts& texts = Texts::instance();
    // The English message goes in, and Russian answers with its own plural forms: 21 takes the
    // form for one, 22 the one for few, and 111 the one for many although it ends in 1. Numeric
    // text counts as a number, and an empty value leaves the number's place blank.
    const struct {
        const char* language;
        QVariant n;
        const char* text;
    } cases[] = {
        {"en", 1, "1 dish"},       {"en", 1.0, "1 dish"},     {"en", 2, "2 dishes"},   {"en", 2.5, "2.5 dishes"},
        {"fr", 1, "1 dish"},       {"ru", 21, "21 блюдо"},    {"ru", 22, "22 блюда"},  {"ru", 25, "25 блюд"},
        {"ru", 111, "111 блюд"},   {"ru", QStringLiteral("3"), "3 блюда"}, {"ru", QVariant(), " блюд"},
    };
    for (const auto& c : cases) {
        setCurrentStaffLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(texts.hs(dishes, {{QStringLiteral("n"), c.n}}), QString::fromUtf8(c.text)) << c.language;
    }
    setCurrentStaffLanguage(QStringLiteral("en"));
    EXPECT_EQ(texts.hs(QStringLiteral("{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}"),
                       {{QStringLiteral("n"), 3}, {QStringLiteral("total"), 10}, {QStringLiteral("guests"), 1}}),
              QStringLiteral("3 of 10 tables in use · 1 guest"));
    // French falls back to English, which is why the "fr" case above reads "1 dish".
    EXPECT_EQ(texts.shownLanguage(QStringLiteral("fr")), QStringLiteral("en"));
    EXPECT_EQ(texts.languageName(QStringLiteral("mn")), QStringLiteral("Монгол"));
}

} // namespace
} // namespace ostrel
