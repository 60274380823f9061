/*
 * Tests three small parts of the phone link without a server: the token bucket that limits a
 * sender's pace, the typed readers of a message payload, and the loop that answers messages. Time
 * comes from a variable that the test moves, and replies are caught by a sender lambda, so no real
 * clock or socket is involved. The reader and loop tests share a pattern: a helper turns a refusal
 * or a sent frame into a value that can be compared.
 */
#include "host/server/answer_loop.h"
#include "host/server/payload.h"
#include "host/server/token_bucket.h"

#include <gtest/gtest.h>

#include "support/run_task.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using test::runTask;

TEST(TokenBucket, TwentyAtOnceThenOneEveryHalfSecondAndNeverAboveCapacity)
{
    auto now = std::chrono::system_clock::time_point{} + 1000s;
    // The bucket reads the time through the lambda, so changing now is enough to move its clock.
    TokenBucket bucket(20, 2, [&] { return now; });
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(bucket.take()) << i;
    EXPECT_FALSE(bucket.take());
    // At 2 tokens a second, 250 ms bring half a token, too little for a take. The failed take must
    // keep that half, because the next 250 ms only complete it to one.
    now += 250ms;
    EXPECT_FALSE(bucket.take());
    now += 250ms;
    EXPECT_TRUE(bucket.take());
    EXPECT_FALSE(bucket.take());

    // Ten seconds at 2 a second bring 20 tokens to the empty bucket, exactly its capacity.
    now += 10s;
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(bucket.take()) << i;
    EXPECT_FALSE(bucket.take());

    // A clock that goes back adds nothing.
    now -= 60s;
    EXPECT_FALSE(bucket.take());
}

// Gives the message of the refusal that read() raises, or a fixed text when it raises none, so
// that a missing refusal fails the caller's comparison. Exceptions of other types pass through.
QString refusal(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ProtocolException& e) {
        EXPECT_EQ(e.code(), u"bad_request");
        EXPECT_FALSE(e.details());
        return e.message();
    }
    return QStringLiteral("no refusal");
}

TEST(Payload, ReadersAndTheirRefusals)
{
    // 5.0 counts as a whole number and is read as 5, while 5.5, the whole but too large 1e15 and
    // the string "5" are refused. The long text has 2001 characters, one more than a round 2000.
    const Payload p(parseJson(R"({"five":5.0,"half":5.5,"big":1e15,"text":"5","n":-7,"none":null,"yes":true,
                                  "word":"true","obj":{"a":1},"long":")" + std::string(2001, 'x') + R"("})"));
    EXPECT_EQ(p.intOrNull("five"), 5);
    EXPECT_EQ(p.intOrNull("n"), -7);
    EXPECT_EQ(p.intOrNull("none"), std::nullopt);
    EXPECT_EQ(p.integer("absent", 4), 4);
    for (const char* key : {"half", "big", "text"})
        EXPECT_EQ(refusal([&] { (void)p.intOrNull(key); }), QString::fromLatin1(key) + " could not be read");

    EXPECT_EQ(p.string("text"), u"5");
    EXPECT_EQ(p.string("absent"), u"");
    EXPECT_EQ(refusal([&] { (void)p.string("long"); }), u"long is too long");
    EXPECT_EQ(p.string("long", 2001).size(), 2001);
    EXPECT_EQ(refusal([&] { (void)p.string("n"); }), u"n could not be read");

    EXPECT_TRUE(p.flag("yes"));
    // A flag is not refused for having the wrong type: the string "true" simply reads as false.
    EXPECT_FALSE(p.flag("word"));
    EXPECT_FALSE(p.flag("absent"));

    EXPECT_EQ(p.map("obj"), parseJson(R"({"a":1})"));
    // The false makes the key optional, which covers absence only; a number in its place is still
    // refused below.
    EXPECT_EQ(p.map("absent", false), Json::object());
    EXPECT_EQ(refusal([&] { (void)p.map("absent"); }), u"absent could not be read");
    EXPECT_EQ(refusal([&] { (void)p.map("n", false); }), u"n could not be read");
}

// Runs one message through the loop and gives the reply frame's JSON, or null for none.
Json reply(LinkMessage message, EnvelopeHandler handler)
{
    Json sent;
    // Runs to the end before returning, so the lambdas may hold sent by reference.
    runTask(answer(std::move(message), QStringLiteral("WS"),
                   [&](Envelope e) -> QCoro::Task<> {
                       sent = parseJson(e.encode());
                       co_return;
                   },
                   std::move(handler)));
    return sent;
}

QString frame(const QString& type, const std::string& padding = {})
{
    Envelope e{.type = type, .id = QStringLiteral("m1")};
    e.payload = {{"pad", padding}};
    return fromUtf8(e.encode());
}

TEST(AnswerLoop, AcksRefusalsAndInternalErrors)
{
    const auto ok = reply(frame(QStringLiteral("ping")), [](Envelope) -> QCoro::Task<Json> { co_return Json{{"n", 1}}; });
    EXPECT_EQ(ok["type"], "ack");
    EXPECT_EQ(ok["payload"], parseJson(R"({"ref":"m1","n":1})"));

    const auto refused = reply(frame(QStringLiteral("order")), [](Envelope) -> QCoro::Task<Json> {
        throw ProtocolException(QStringLiteral("too_fast"), QStringLiteral("Slow down"));
        // Not reached, but the keyword makes the lambda a coroutine, so the exception travels
        // through the task instead of leaving the call itself.
        co_return Json::object();
    });
    EXPECT_EQ(refused["type"], "error");
    EXPECT_EQ(refused["payload"], parseJson(R"({"ref":"m1","code":"too_fast","message":"Slow down"})"));

    const auto broken = reply(frame(QStringLiteral("order")), [](Envelope) -> QCoro::Task<Json> {
        throw std::runtime_error("disk gone");
        co_return Json::object();
    });
    // The text "disk gone" stays out of the reply; the phone gets a general message only.
    EXPECT_EQ(broken["payload"], parseJson(R"({"ref":"m1","code":"internal","message":"Server error"})"));
}

TEST(AnswerLoop, OversizedUndecodableAndBinaryMessagesGetNoReply)
{
    const auto handler = [](Envelope) -> QCoro::Task<Json> { co_return Json::object(); };
    const QString empty = frame(QStringLiteral("ping"));
    // Each letter of padding adds one unit to the frame, so this many bring it exactly to the
    // limit, which is still answered, and one more goes past it.
    const qsizetype room = kMaxMessageUnits - empty.size();
    EXPECT_EQ(frame(QStringLiteral("ping"), std::string(room, 'x')).size(), kMaxMessageUnits);
    EXPECT_EQ(reply(frame(QStringLiteral("ping"), std::string(room, 'x')), handler)["type"], "ack");
    EXPECT_TRUE(reply(frame(QStringLiteral("ping"), std::string(room + 1, 'x')), handler).is_null());
    EXPECT_TRUE(reply(QStringLiteral("{not json"), handler).is_null());
    EXPECT_TRUE(reply(QByteArray("binary"), handler).is_null());
}

} // namespace
} // namespace ostrel
