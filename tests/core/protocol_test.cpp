/*
 * Pins down the JSON envelope that host and phones exchange: decoding fills gaps with defaults and
 * refuses wrong shapes, encoding writes members in a fixed order, and the ack and error builders
 * produce replies that point at an earlier id through "ref". Most expectations compare dumped JSON
 * text, so member order is tested along with the values. The last tests cover the exception that
 * carries a code, a message and optional details, and the random ids that new envelopes get.
 */
#include "core/protocol.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

namespace ostrel {
namespace {

TEST(Envelope, DecodeTakesDefaultsAndIgnoresUnknownMembers)
{
    // An absent member and an explicit null give the same default: v 1, ts 0 and an empty payload
    // object. A whole number written as 3.0 still counts as an integer. The two largest ts values,
    // 8,640,000,000,000,000 ms either side of the epoch, are the last ones accepted; one more is
    // refused in the next test.
    struct Case {
        const char* text;
        std::int64_t v;
        std::int64_t tsMs;
        const char* payload;
    } cases[] = {
        {R"({"type":"hello","id":"a1"})", 1, 0, "{}"},
        {R"({"v":null,"type":"hello","id":"a1","ts":null,"payload":null})", 1, 0, "{}"},
        {R"({"v":2,"type":"hello","id":"a1","ts":750,"payload":{"b":1,"a":[2]},"extra":true})", 2, 750,
         R"({"b":1,"a":[2]})"},
        {R"({"v":3.0,"type":"hello","id":"a1","ts":-750})", 3, -750, "{}"},
        {R"({"type":"hello","id":"a1","ts":8640000000000000})", 1, 8'640'000'000'000'000, "{}"},
        {R"({"type":"hello","id":"a1","ts":-8640000000000000})", 1, -8'640'000'000'000'000, "{}"},
    };
    for (const auto& c : cases) {
        const auto e = Envelope::decode(c.text);
        EXPECT_EQ(e.v, c.v) << c.text;
        EXPECT_EQ(e.type, QStringLiteral("hello")) << c.text;
        EXPECT_EQ(e.id, QStringLiteral("a1")) << c.text;
        EXPECT_EQ(e.ts.toMSecsSinceEpoch(), c.tsMs) << c.text;
        // The millisecond check above holds in any time zone, so the local time spec needs a check
        // of its own.
        EXPECT_EQ(e.ts.timeSpec(), Qt::LocalTime) << c.text;
        EXPECT_EQ(e.payload.dump(), c.payload) << c.text;
    }
}

TEST(Envelope, DecodeRefusesEveryWrongShape)
{
    // Whatever is wrong, the error must be JsonFormatError, so a caller needs only one catch.
    // 18446744073709551615 is 2^64 - 1, past the signed 64-bit v, and 1e400 overflows a double,
    // which is refused even deep inside the payload. Unlike the 3.0 above, 1.5 and 750.9 would
    // lose their fraction.
    const char* refused[] = {
        "",
        "{",
        "not json",
        "[]",
        R"("hello")",
        "null",
        R"({"type":"t"})",
        R"({"id":"a1"})",
        R"({"type":"t","id":null})",
        R"({"type":"t","id":5})",
        R"({"type":7,"id":"a1"})",
        R"({"type":"t","id":"a1","payload":[]})",
        R"({"type":"t","id":"a1","payload":"x"})",
        R"({"v":"1","type":"t","id":"a1"})",
        R"({"v":1.5,"type":"t","id":"a1"})",
        R"({"v":true,"type":"t","id":"a1"})",
        R"({"v":18446744073709551615,"type":"t","id":"a1"})",
        R"({"type":"t","id":"a1","ts":"750"})",
        R"({"type":"t","id":"a1","ts":750.9})",
        R"({"type":"t","id":"a1","ts":8640000000000001})",
        R"({"type":"t","id":"a1","ts":-8640000000000001})",
        R"({"type":"t","id":"a1","ts":1e300})",
        "{\"type\":\"t\",\"id\":\"a\xff\"}", // not UTF-8
        R"({"type":"t","id":"a","payload":{"x":1e400}})",
    };
    for (const char* text : refused)
        EXPECT_THROW((void)Envelope::decode(text), JsonFormatError) << text;
}

TEST(Envelope, DecodeRefusesAFrameOfDeeplyNestedLists)
{
    // A 32 KB phone frame whose payload nests lists 16,000 deep.
    constexpr int kDepth = 16'000;
    // The brackets balance and the required members are present, so the depth alone is the reason
    // for refusal.
    const std::string frame = R"({"type":"t","id":"a","payload":{"x":)" + std::string(kDepth, '[')
                              + std::string(kDepth, ']') + "}}";
    EXPECT_THROW((void)Envelope::decode(frame), JsonFormatError);
}

TEST(Envelope, EncodeWritesFixedMemberOrder)
{
    // v is left out, so the 1 in the expected text comes from the default. The payload has "z"
    // before "a" to show that members keep their insertion order; a sorting object would write "a"
    // first.
    const Envelope e{
        .type = QStringLiteral("table.state"),
        .id = QStringLiteral("a1"),
        .ts = fromMs(750),
        .payload = Json::parse(R"({"z":1,"a":"Цай 🍵"})"),
    };
    EXPECT_EQ(e.encode(), R"({"v":1,"type":"table.state","id":"a1","ts":750,"payload":{"z":1,"a":"Цай 🍵"}})");

    const auto back = Envelope::decode(e.encode());
    EXPECT_EQ(back.encode(), e.encode());
    // A moment before the epoch is written as a negative number. The id here is freshly generated,
    // so the test looks for a fragment instead of comparing the whole text.
    EXPECT_NE(Envelope{.ts = fromMs(-1)}.encode().find(R"("ts":-1,)"), std::string::npos);
}

TEST(Envelope, DefaultsAreFreshIdNowAndEmptyPayload)
{
    // Taken before the envelopes are built, so that a.ts must fall between two readings of the
    // clock. Both bounds are inclusive because all three readings may share a millisecond.
    const QDateTime before = QDateTime::currentDateTime();
    const Envelope a{.type = QStringLiteral("kitchen.state")};
    const Envelope b{.type = QStringLiteral("kitchen.state")};
    EXPECT_EQ(a.v, 1);
    // 32 hex digits and 4 hyphens.
    EXPECT_EQ(a.id.size(), 36);
    EXPECT_NE(a.id, b.id);
    EXPECT_GE(a.ts, before);
    EXPECT_LE(a.ts, QDateTime::currentDateTime());
    EXPECT_EQ(a.payload.dump(), "{}");
}

TEST(Envelope, AckPutsRefFirst)
{
    struct Case {
        const char* result;
        const char* payload;
    } cases[] = {
        {"{}", R"({"ref":"a1"})"},
        {R"({"orderId":"o7"})", R"({"ref":"a1","orderId":"o7"})"},
        {R"({"b":1,"a":2})", R"({"ref":"a1","b":1,"a":2})"},
        // A result's own "ref" wins but stays first.
        {R"({"x":1,"ref":"other"})", R"({"ref":"other","x":1})"},
    };
    for (const auto& c : cases) {
        const auto ack = Envelope::ack(QStringLiteral("a1"), Json::parse(c.result));
        EXPECT_EQ(ack.type, QStringLiteral("ack"));
        // The reply has an id of its own; the id it answers appears only as "ref".
        EXPECT_NE(ack.id, QStringLiteral("a1"));
        EXPECT_EQ(ack.payload.dump(), c.payload) << c.result;
    }
    EXPECT_EQ(Envelope::ack(QStringLiteral("a1")).payload.dump(), R"({"ref":"a1"})");
    // An array has no named members to set beside "ref". The wrong argument gives
    // std::invalid_argument, not the JsonFormatError of a bad frame.
    EXPECT_THROW((void)Envelope::ack(QStringLiteral("a1"), Json::array()), std::invalid_argument);
}

TEST(Envelope, ErrorWritesDetailsOnlyWhenGiven)
{
    // Without details the member is absent altogether, not written as null.
    const auto plain = Envelope::error(QStringLiteral("a1"), QStringLiteral("too_fast"),
                                       QStringLiteral("Slow down a little"));
    EXPECT_EQ(plain.type, QStringLiteral("error"));
    EXPECT_EQ(plain.payload.dump(), R"({"ref":"a1","code":"too_fast","message":"Slow down a little"})");

    const auto detailed = Envelope::error(QStringLiteral("a1"), QStringLiteral("price_changed"),
                                          QStringLiteral("Prices changed"), Json::parse(R"({"prices":{"5":1200}})"));
    EXPECT_EQ(detailed.payload.dump(),
              R"({"ref":"a1","code":"price_changed","message":"Prices changed","details":{"prices":{"5":1200}}})");
}

TEST(Envelope, ToStringNamesTypeIdAndPayload)
{
    // The type contains "%2" on purpose: with chained QString::arg calls, a later argument would
    // replace the marker inside the text already inserted.
    const Envelope e{.type = QStringLiteral("t%2"), .id = QStringLiteral("a1"), .payload = Json::parse(R"({"k":1})")};
    EXPECT_EQ(e.toString(), QStringLiteral(R"(Envelope(t%2, a1, {"k":1}))"));
}

TEST(ProtocolException, CarriesCodeMessageAndDetails)
{
    static const ProtocolException soldOut(QStringLiteral("sold_out"), QStringLiteral("Sold out"),
                                           Json::parse(R"({"itemId":5})"));
    EXPECT_EQ(soldOut.toString(), QStringLiteral("sold_out: Sold out"));
    ASSERT_TRUE(soldOut.details());
    EXPECT_EQ(soldOut.details()->dump(), R"({"itemId":5})");

    // Caught as std::exception to show that generic handlers get the full text: what() must hold
    // "code: message" in UTF-8, Cyrillic included. An exception thrown without details reports
    // none.
    try {
        throw ProtocolException(QStringLiteral("no_table"), QStringLiteral("Нет стола"));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "no_table: Нет стола");
        EXPECT_FALSE(dynamic_cast<const ProtocolException&>(e).details());
    }
}

TEST(NewId, IsARandomVersion4Uuid)
{
    // The third group starts with the version digit 4, and the fourth with 8, 9, a or b, the
    // variant bits 10. The anchors also rule out the braces that QUuid writes by default.
    static const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString id = newId();
        EXPECT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    // The set drops duplicates, so one repeated id would leave fewer than 200.
    EXPECT_EQ(seen.size(), 200);
}

} // namespace
} // namespace ostrel
