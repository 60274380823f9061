// Chat's body, rate window and excerpt rules.
#include "host/social/chat_rules.h"

#include "core/protocol.h"

#include <gtest/gtest.h>

namespace ostrel::social {
namespace {

// Turns both outcomes into one string, so a case in the table needs a single expected column: the
// accepted body as it is, or "refused " followed by the code and message.
std::string refusal(const QString& text, const QString& sticker)
{
    try {
        return utf8(checkedBody(text, sticker));
    } catch (const ProtocolException& e) {
        return "refused " + utf8(e.toString());
    }
}

TEST(ChatRules, TheBodyIsTheTrimmedTextOrEmptyForASticker)
{
    // One code point but two UTF-16 units. The limit counts units: 100 letters and 50 emoji make
    // 200 and pass, 101 letters and 50 emoji make 201 and are refused.
    const QString emoji = QStringLiteral("\U0001F600");
    // Cleaning comes before counting. 200 letters between spaces, or followed by 50 zero-width
    // spaces, still fit, while 200 zero-width spaces alone count as empty. Of the escape sequence
    // only the control character goes, leaving "[2J" as text. A sticker is looked up before the
    // text is measured, so 300 letters with "beer" answer with the unknown sticker.
    const struct {
        QString text;
        QString sticker;
        std::string expected;
    } cases[] = {
        {QStringLiteral("  hello  "), {}, "hello"},
        {QString(200, u'a'), {}, std::string(200, 'a')},
        {QStringLiteral(" ") + QString(200, u'a') + QStringLiteral(" "), {}, std::string(200, 'a')},
        {QString(201, u'a'), {}, "refused bad_request: Message must be 1–200 characters"},
        {QStringLiteral("    "), {}, "refused bad_request: Message must be 1–200 characters"},
        {QString(200, QChar(0x200B)), {}, "refused bad_request: Message must be 1–200 characters"},
        {QStringLiteral("\u202Egnp.eciovni"), {}, "gnp.eciovni"},
        {QStringLiteral("hi\x1B[2J") + QChar(0), {}, "hi[2J"},
        {QString(200, u'a') + QString(50, QChar(0x200B)), {}, std::string(200, 'a')},
        {QString(100, u'a') + emoji.repeated(50), {}, std::string(100, 'a') + utf8(emoji.repeated(50))},
        {QString(101, u'a') + emoji.repeated(50), {}, "refused bad_request: Message must be 1–200 characters"},
        {QStringLiteral("ignored"), QStringLiteral("cheers"), ""},
        {{}, QStringLiteral("heart"), ""},
        {QStringLiteral("hi"), QStringLiteral("beer"), "refused bad_request: Unknown sticker"},
        {QString(300, u'a'), QStringLiteral("beer"), "refused bad_request: Unknown sticker"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.text, c.sticker), c.expected) << utf8(c.text.left(20)) << " " << utf8(c.sticker);
    EXPECT_EQ(stickerEmoji(QStringLiteral("heart")), QStringLiteral("\u2764\uFE0F"));
}

TEST(ChatRules, EightSendsFitInThirtySecondsAndASendExactlyThirtySecondsOldStillCounts)
{
    const QDateTime start(QDate(2026, 3, 6), QTime(20, 0));
    std::vector<QDateTime> times;
    // The sends are 1 ms apart, at 0 to 7 ms, so the tests below can let go of one slot at a time.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(takeSendSlot(times, start.addMSecs(i)));
    EXPECT_FALSE(takeSendSlot(times, start.addSecs(10)));
    EXPECT_EQ(times.size(), 8u) << "a refusal takes no slot";
    EXPECT_FALSE(takeSendSlot(times, start.addSecs(30))) << "the first send is exactly 30 s old";
    // At 30,001 ms the send from 0 ms is past the window and frees its slot. This call takes that
    // slot, and the send from 1 ms is exactly 30,000 ms old and still counts, so the next call is
    // refused.
    EXPECT_TRUE(takeSendSlot(times, start.addMSecs(30'001)));
    EXPECT_FALSE(takeSendSlot(times, start.addMSecs(30'001))) << "the second send is still within 30 s";
}

TEST(ChatRules, AnExcerptCountsCodePointsAndNeverSplitsOne)
{
    const QString emoji = QStringLiteral("\U0001F37B");
    const QString ellipsis = QStringLiteral("\u2026");
    EXPECT_EQ(excerpt(QString(40, u'a')), QString(40, u'a'));
    EXPECT_EQ(excerpt(QString(41, u'a')), QString(40, u'a') + ellipsis);
    EXPECT_EQ(excerpt(emoji.repeated(40)), emoji.repeated(40)) << "80 UTF-16 units, 40 code points";
    EXPECT_EQ(excerpt(emoji.repeated(41)), emoji.repeated(40) + ellipsis);
    // The first 40 code points are the letters and one space. The space at the cut is dropped, so
    // the ellipsis follows the last letter directly.
    EXPECT_EQ(excerpt(QString(39, u'a') + QStringLiteral("  tail")), QString(39, u'a') + ellipsis);
}

TEST(ChatRules, AStaffTextIsTrimmedAndOneToTwoHundredUnits)
{
    EXPECT_EQ(checkedStaffText(QStringLiteral(" On the house ")), QStringLiteral("On the house"));
    EXPECT_EQ(checkedStaffText(QString(200, u'a')).size(), 200);
    // Staff mistakes are reported as std::invalid_argument and not as the ProtocolException that a
    // guest's message raises.
    for (const QString& bad : {QString(), QStringLiteral("   "), QString(201, u'a')})
        EXPECT_THROW(static_cast<void>(checkedStaffText(bad)), std::invalid_argument);
}

} // namespace
} // namespace ostrel::social
