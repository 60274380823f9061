/*
 * Feeds texts through filterWords and compares the masked result, first for the built-in words,
 * then for extra words passed with the call. Most tests go through expectFiltered, which takes
 * pairs of text and expected result. The others call filterWords directly, because they look at
 * something the pairs cannot show: the number of patterns held between calls, an unpaired
 * surrogate, or the buffer of the returned string.
 */
#include "core/blocked_words.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ostrel {
namespace {

QString q(std::u16string_view text)
{
    // The length goes along explicitly, so the text is not read up to a terminator.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

struct Case {
    std::u16string_view text;
    std::u16string_view expected;
};

void expectFiltered(const std::vector<Case>& cases, const QStringList& extraWords = {})
{
    // Both sides are turned into UTF-8 strings, which a failure prints as text.
    for (const auto& c : cases)
        EXPECT_EQ(filterWords(q(c.text), extraWords).toStdString(), q(c.expected).toStdString());
}

TEST(FilterWords, MasksBuiltInWordsInAnyDisguise)
{
    // Marks count letters, not separators: "f.u.c.k" gives four and "хог амьтан" nine, without its
    // space. One kind of separator may stand between the letters; "f.u c.k" mixes two and stays.
    expectFiltered({
        {u"Hello fuck you", u"Hello **** you"},
        {u"FUCK", u"****"},
        {u"ｆｕｃｋ", u"****"},
        {u"ＦＵＣＫ off", u"**** off"},
        {u"f.u.c.k", u"****"},
        {u"f u c k", u"****"},
        {u"you f_u_c_k off", u"you **** off"},
        {u"f-u-c-k!", u"****!"},
        {u"f.u c.k", u"f.u c.k"},
        {u"fu\u200Bck", u"****"},
        {u"a fu\u00ADck b", u"a **** b"},
        {u"cyka", u"****"},
        {u"fuсk", u"****"},
        {u"Ты СУКА", u"Ты ****"},
        {u"motherfucker", u"************"},
        {u"Scunthorpe", u"S****horpe"},
        {u"Scheiße!", u"*******!"},
        {u"хог амьтан", u"*********"},
        {u"你他妈的", u"你***"},
        {u"씨발 진짜", u"** 진짜"},
        {u"fuckshit", u"********"},
    });
}

TEST(FilterWords, StartMarkedWordsOnlyWhereAWordStarts)
{
    expectFiltered({
        {u"puta", u"****"},
        {u"x puta", u"x ****"},
        {u"no,puta", u"no,****"},
        {u"Puta madre", u"**** madre"},
        {u"p.u.t.a", u"****"},
        {u"disputa", u"disputa"},
        {u"la computadora", u"la computadora"},
        {u"dis\u200Bputa", u"dis\u200Bputa"},
        {u"puto puta", u"**** ****"},
    });
}

TEST(FilterWords, KeepsOnlyTheCurrentRestaurantListsPatterns)
{
    const QStringList current{QStringLiteral("beer"), QStringLiteral("^wine")};
    (void)filterWords(QStringLiteral("x"), current);
    // Read after a call with `current`, so this is the count to return to once the other lists
    // have come and gone.
    const qsizetype held = heldWordPatterns();
    for (int i = 0; i < 100; ++i)
        (void)filterWords(QStringLiteral("x"), {QStringLiteral("word%1").arg(i), QStringLiteral("more%1").arg(i)});
    // The list passed with a call replaces the one before: "beer" stays here and is masked again
    // on the next line, where "word99" stays.
    EXPECT_EQ(filterWords(QStringLiteral("word99 beer"), {QStringLiteral("word99")}), QStringLiteral("****** beer"));
    EXPECT_EQ(filterWords(QStringLiteral("word99 beer"), current), QStringLiteral("word99 ****"));
    EXPECT_EQ(heldWordPatterns(), held);
}

TEST(FilterWords, RestaurantWords)
{
    expectFiltered({{u"beer", u"****"}, {u"BEER please", u"**** please"}, {u"b-e-e-r", u"****"}},
                   {QStringLiteral("  Beer ")});
    // A leading ^ ties the word to a word's start, so "crowbar" is kept.
    expectFiltered({{u"bar", u"***"}, {u"the bar.", u"the ***."}, {u"crowbar", u"crowbar"}},
                   {QStringLiteral("^bar")});
    // Two units and no letter: two marks per emoji.
    expectFiltered({{u"I want 🍺 and 🍺", u"I want ** and **"}}, {QStringLiteral("🍺")});
    // A letter above U+FFFF is one letter, one mark.
    expectFiltered({{u"𠀀𠀁 ok", u"** ok"}}, {QStringLiteral("𠀀𠀁")});
    // A digit right after a repeated separator must not turn into part of the group number.
    expectFiltered({{u"x.1.1", u"***"}, {u"x11", u"***"}, {u"x.1-1", u"x.1-1"}}, {QStringLiteral("x11")});
    // Entries that are empty, blank or a bare ^ add no pattern; otherwise they could match
    // everywhere or mask the ^ in this text.
    expectFiltered({{u"^ beer  ", u"^ beer  "}},
                   {QString(), QStringLiteral("   "), QStringLiteral("^"), QStringLiteral(" ^ ")});
}

TEST(FilterWords, UnpairedSurrogateDoesNotHideWords)
{
    // The lone half of a surrogate pair has no UTF-8 form, so this test compares QStrings
    // directly.
    const QString text = QStringLiteral("fuck ") + QChar(0xD800) + QStringLiteral(" shit");
    EXPECT_EQ(filterWords(text), QStringLiteral("**** ") + QChar(0xD800) + QStringLiteral(" ****"));
}

TEST(FilterWords, CleanTextComesBackUncopied)
{
    for (const auto& text : {QStringLiteral("A table for two, please"), QString(), QStringLiteral("🍺🍺")}) {
        const QString filtered = filterWords(text, {QStringLiteral("wine")});
        EXPECT_EQ(filtered, text);
        // Equal addresses mean both strings share one buffer: with nothing to mask, the text is
        // handed back without a new allocation.
        EXPECT_EQ(filtered.constData(), text.constData()) << text.toStdString();
    }
}

} // namespace
} // namespace ostrel
