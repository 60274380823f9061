/*
 * Checks the converters that turn translated texts, lists and chosen modifiers into compact JSON
 * text and back. expectRoundTrip pins the exact text of a value; the later tests cover empty
 * values, text that cannot be parsed, and valid JSON of an unexpected shape, where the converters
 * differ in how strict they are.
 */
#include "host/db/sql/json_converters.h"
#include "support/english_text.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using test::en;

// Both checks compare text, so key order and spacing count too. The decoded value is judged by
// encoding it again, so a Value needs no equality operator here.
template <typename C>
void expectRoundTrip(const typename C::Value& value, const std::string& text)
{
    EXPECT_EQ(C::encode(value), text);
    EXPECT_EQ(C::encode(C::decode(text)), text);
}

TEST(JsonConverters, EncodeCompactlyAndDecodeBack)
{
    const LText soup({{QStringLiteral("mn"), QStringLiteral("Шөл")}, {en, QStringLiteral("Soup")}});
    expectRoundTrip<LTextConverter>(soup, R"({"mn":"Шөл","en":"Soup"})");
    // The same entries with the keys the other way round decode to an equal value.
    EXPECT_EQ(LTextConverter::decode(R"({"en":"Soup","mn":"Шөл"})"), soup);
    expectRoundTrip<LTextListConverter>({LText::single(en, QStringLiteral("Large")), LText::single(en, QStringLiteral("Soup"))},
                                        R"([{"en":"Large"},{"en":"Soup"}])");
    expectRoundTrip<IntListConverter>({1, 3, 5}, "[1,3,5]");
    expectRoundTrip<StringListConverter>({QStringLiteral("gluten"), QStringLiteral("egg")}, R"(["gluten","egg"])");
    expectRoundTrip<ModifiersConverter>({SelectedModifier{3, 12, LText::single(en, QStringLiteral("Large")), 500}},
                                        R"([{"groupId":3,"optionId":12,"name":{"en":"Large"},"priceDelta":500}])");
    // Korean and Japanese stay as their own characters.
    expectRoundTrip<LTextConverter>(LText({{QStringLiteral("ko"), QStringLiteral("국")}, {QStringLiteral("ja"), QStringLiteral("スープ")}}),
                                    R"({"ko":"국","ja":"スープ"})");
}

TEST(JsonConverters, EmptyValues)
{
    EXPECT_EQ(LTextConverter::encode(LText()), "{}");
    EXPECT_TRUE(LTextConverter::decode("{}").entries().empty());
    EXPECT_EQ(IntListConverter::encode({}), "[]");
    EXPECT_EQ(StringListConverter::encode({}), "[]");
    EXPECT_EQ(LTextListConverter::encode({}), "[]");
    EXPECT_EQ(ModifiersConverter::encode({}), "[]");
    EXPECT_TRUE(IntListConverter::decode("[]").empty());
    EXPECT_TRUE(StringListConverter::decode("[]").isEmpty());
    EXPECT_TRUE(LTextListConverter::decode("[]").empty());
    EXPECT_TRUE(ModifiersConverter::decode("[]").empty());
}

TEST(JsonConverters, TextThatIsNotJsonFailsEveryConverter)
{
    // Even LTextConverter throws here, though it lets valid JSON of the wrong shape pass in the
    // next test.
    for (const std::string text : {"", "{"}) {
        EXPECT_THROW((void)LTextConverter::decode(text), JsonFormatError) << text;
        EXPECT_THROW((void)LTextListConverter::decode(text), JsonFormatError) << text;
        EXPECT_THROW((void)IntListConverter::decode(text), JsonFormatError) << text;
        EXPECT_THROW((void)StringListConverter::decode(text), JsonFormatError) << text;
        EXPECT_THROW((void)ModifiersConverter::decode(text), JsonFormatError) << text;
    }
}

TEST(JsonConverters, ShapesTheyAcceptAndRefuse)
{
    // An array, a number and null give a text without entries, not an error.
    for (const std::string notObject : {"[1]", "5", "null"})
        EXPECT_TRUE(LTextConverter::decode(notObject).entries().empty()) << notObject;
    // An entry whose value is not text is dropped and the others stay.
    EXPECT_EQ(LTextConverter::decode(R"({"en":"Soup","mn":5})"), LText::single(en, QStringLiteral("Soup")));

    // An element of the wrong shape becomes an empty text, so the list keeps its length and the
    // names after it keep their places.
    const auto names = LTextListConverter::decode(R"([{"en":"Large"},7])");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[1].entries().empty());
    EXPECT_THROW((void)LTextListConverter::decode("{}"), JsonFormatError);

    // Lists of numbers and strings are strict: neither "1" nor 1.5 is converted, and one bad
    // element fails the whole list.
    EXPECT_THROW((void)IntListConverter::decode("{}"), JsonFormatError);
    EXPECT_THROW((void)IntListConverter::decode(R"(["1"])"), JsonFormatError);
    EXPECT_THROW((void)IntListConverter::decode("[1.5]"), JsonFormatError);
    EXPECT_THROW((void)StringListConverter::decode("[1]"), JsonFormatError);

    EXPECT_THROW((void)ModifiersConverter::decode("[5]"), JsonFormatError);
    EXPECT_THROW((void)ModifiersConverter::decode(R"([{"optionId":1}])"), JsonFormatError);
    // A missing priceDelta reads as 0, whereas the option above, without groupId and name, is
    // refused.
    const auto options = ModifiersConverter::decode(R"([{"groupId":1,"optionId":2,"name":{"en":"Large"}}])");
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].optionId, 2);
    EXPECT_EQ(options[0].priceDelta, 0);
}

} // namespace
} // namespace ostrel
