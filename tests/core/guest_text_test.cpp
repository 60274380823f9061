/*
 * Checks the cleaning of text typed by guests, and the separate test for hidden characters in
 * names. cleanGuestText is run over a table of inputs with their results, then with a length
 * limit. hasHiddenCharacters changes nothing and just reports, so it is checked with plain and
 * with tainted strings.
 */
#include "core/guest_text.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(GuestText, LosesWhatDrawsNothingOrDrawsOverItsNeighbours)
{
    // A combining stroke that is drawn over the letter before it. At most three marks in a row are
    // kept, so 40 of them shrink to 3.
    const QString stroke = QStringLiteral("\u0336");
    // Man, woman and girl held together by zero-width joiners. These joiners must survive, while
    // joiners with nothing to join are dropped.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"a right-to-left override", QStringLiteral("\u202Egnp.eciovni"), QStringLiteral("gnp.eciovni")},
        {"embeddings, isolates and marks", QStringLiteral("\u202Aa\u202Cb\u2066c\u2069\u200Fd\u061C"), QStringLiteral("abcd")},
        {"NUL and ESC", QStringLiteral("no ") + QChar(0) + QStringLiteral("nuts\x1B[2J"), QStringLiteral("no nuts[2J")},
        {"line breaks and tabs", QStringLiteral("extra\nspicy\tplease\r\n"), QStringLiteral("extra spicy please")},
        {"zero-width spaces only", QString(200, QChar(0x200B)), QString()},
        {"zero-width characters and fillers", QStringLiteral("\uFEFFA\u2060n\u200Bn\u3164a\u180E"), QStringLiteral("Anna")},
        {"stacked marks", QStringLiteral("Z") + stroke.repeated(40) + QStringLiteral("oe"), QStringLiteral("Z") + stroke.repeated(3) + QStringLiteral("oe")},
        {"marks before any letter", stroke.repeated(9), stroke.repeated(3)},
        {"a decomposed accent is composed", QStringLiteral("Cafe\u0301"), QStringLiteral("Caf\u00E9")},
        {"Thai vowel and tone", QStringLiteral("\u0E01\u0E38\u0E49\u0E07"), QStringLiteral("\u0E01\u0E38\u0E49\u0E07")},
        {"a keycap emoji", QStringLiteral("1\uFE0F\u20E3"), QStringLiteral("1\uFE0F\u20E3")},
        {"an emoji family keeps its joiners", family, family},
        {"joiners that join nothing", QStringLiteral("\u200Da\u200D \u200C\u200Cb\u200D"), QStringLiteral("a b")},
        {"Mongolian, Korean, Chinese", QStringLiteral("Сайн уу 안녕 你好"), QStringLiteral("Сайн уу 안녕 你好")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleanGuestText(c.text), c.expected) << c.name;
}

TEST(GuestText, IsCutAfterCleaningAndFlagsHiddenCharactersInNames)
{
    // The limit applies to the cleaned text: the 50 zero-width spaces and the leading blanks use
    // up none of the 8 characters.
    EXPECT_EQ(cleanGuestText(QString(50, QChar(0x200B)) + QStringLiteral("  Birthday cake  "), 8), QStringLiteral("Birthday"));
    // The emoji takes two UTF-16 units, so a limit of 3 would cut it in half; it is left out
    // whole.
    EXPECT_EQ(cleanGuestText(QStringLiteral("ab\U0001F600"), 3), QStringLiteral("ab"));

    for (const QString& plain : {QStringLiteral("0b6a1c2e-order"), QStringLiteral("gift-12"), QStringLiteral("Caf\u00E9 1")})
        EXPECT_FALSE(hasHiddenCharacters(plain)) << plain.toStdString();
    // One control or invisible character is enough, even at the very end, as with the NUL and the
    // line break.
    const QString hidden[] = {QStringLiteral("o-1") + QChar(0), QStringLiteral("o-1\x1B"), QStringLiteral("o\u202E-1"),
                              QStringLiteral("o\u200B-1"), QStringLiteral("o-1\n")};
    for (const QString& id : hidden)
        EXPECT_TRUE(hasHiddenCharacters(id)) << id.toStdString();
}

} // namespace
} // namespace ostrel
