/*
 * Checks the text type that holds one string per language, and the list of supported languages.
 * The LText tests cover which language is shown when the wanted one is absent, reading from JSON,
 * and comparing and changing texts. The last test fixes the order of the languages and the
 * fallback of the lookup.
 */
#include "core/i18n.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

const QString en = QStringLiteral("en"), mn = QStringLiteral("mn"), ru = QStringLiteral("ru");

TEST(LText, OfFallsBackToEnglishThenFirstVisible)
{
    // Mongolian stands first here, so "Soup" for Japanese shows that English goes before the order
    // of entries.
    const LText soup({{mn, QStringLiteral("Шөл")}, {en, QStringLiteral("Soup")}});
    EXPECT_EQ(soup.of(QStringLiteral("ja")), QStringLiteral("Soup"));
    EXPECT_EQ(soup.of(mn), QStringLiteral("Шөл"));

    // A text of blanks counts as absent, and there is no English, so the Russian one is next.
    const LText blankMn({{mn, QStringLiteral("   ")}, {ru, QStringLiteral("Суп")}});
    EXPECT_EQ(blankMn.of(mn), QStringLiteral("Суп"));

    // Blanks matter for the choice alone; the chosen text comes back untrimmed.
    EXPECT_EQ(LText::single(en, QStringLiteral(" Tea ")).of(en), QStringLiteral(" Tea "));
    EXPECT_EQ(LText().of(en), QString());
}

TEST(LText, FromJsonKeepsOnlyStringMembers)
{
    for (const auto& notObject : {Json::array({1}), Json("x"), Json(3), Json(nullptr)})
        EXPECT_TRUE(LText::fromJson(notObject).entries().empty()) << notObject.dump();
    // The number and the null are dropped without an error, and the good member stays.
    const auto t = LText::fromJson(Json::parse(R"({"en":"Tea","mn":5,"ru":null})"));
    EXPECT_EQ(t, LText::single(en, QStringLiteral("Tea")));
    EXPECT_EQ(t.toJson().dump(), R"({"en":"Tea"})");
}

TEST(LText, EmptinessEqualityAndWithText)
{
    EXPECT_TRUE(LText::single(en, QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(LText().isEmpty());
    EXPECT_FALSE(LText({{en, QString()}, {mn, QStringLiteral("Цай")}}).isEmpty());

    const LText a({{en, QStringLiteral("Tea")}, {mn, QStringLiteral("Цай")}});
    const LText b({{mn, QStringLiteral("Цай")}, {en, QStringLiteral("Tea")}});
    EXPECT_EQ(a, b);
    // Equality ignores the order of entries, so the hash has to ignore it too.
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a, LText::single(en, QStringLiteral("Tea")));

    const auto one = LText::single(en, QStringLiteral("Tea"));
    // An empty text is still added as an entry, and `one` itself stays unchanged.
    const auto two = one.withText(ru, QString());
    ASSERT_EQ(two.entries().size(), 2u);
    EXPECT_EQ(two.entries()[0].first, en);
    EXPECT_EQ(one.entries().size(), 1u);
    // A language already present gets its text replaced instead of a second entry.
    EXPECT_EQ(a.withText(en, QStringLiteral("Black tea")).toJson().dump(), R"({"en":"Black tea","mn":"Цай"})");
}

TEST(Languages, OrderAndLookup)
{
    QStringList codes;
    for (const auto& l : supportedLanguages())
        codes << l.code;
    EXPECT_EQ(codes.join(QLatin1Char(',')), QStringLiteral("mn,en,ru,zh,ko,ja,de,es,it"));
    EXPECT_EQ(languageByCode(QStringLiteral("de")).name, QStringLiteral("Deutsch"));
    // Unknown, differently cased and empty codes all end at English.
    for (const auto& other : {QStringLiteral("fr"), QStringLiteral("EN"), QString()})
        EXPECT_EQ(languageByCode(other).code, en) << other.toStdString();
}

} // namespace
} // namespace ostrel
