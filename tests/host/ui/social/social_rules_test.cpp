// How the Social page reads stickers, senders, report targets, threads and blocked words.
#include "host/texts/host_texts.h"
#include "host/ui/social/social_rules.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Checks the page's reading rules as plain functions on values, with no host or store behind them.
// This helper builds a message to or from staff whose text follows its id, so id 3 reads "m3". Ids
// also stand for age: the thread order expected below treats a higher id as newer.
ChatMessage message(std::int64_t id, std::int64_t table, bool fromStaff = false, bool seen = false)
{
    return ChatMessage{.id = id, .fromTableId = table, .fromLabel = QString::number(table), .text = QStringLiteral("m%1").arg(id),
                       .staff = true, .fromStaff = fromStaff, .seen = seen};
}

TEST(SocialRules, StickersSendersAndTargets)
{
    // The expected words are English, and the functions take theirs from the current staff
    // language.
    setCurrentStaffLanguage(QStringLiteral("en"));
    struct {
        const char* sticker;
        const char* text;
        QString shown;
    } cases[] = {
        {"cake", "", QStringLiteral("🎂")},
        {"heart", "", QString::fromUtf16(u"\u2764\uFE0F")},
        {"unicorn", "", QStringLiteral("unicorn")},
        {"", "<b>hi</b>", QStringLiteral("<b>hi</b>")},
    };
    // A sticker with no picture, such as "unicorn", shows its own name, and markup comes through
    // unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(messageText({.text = QString::fromUtf8(c.text), .sticker = QString::fromUtf8(c.sticker)}), c.shown) << c.sticker;

    EXPECT_EQ(tableWho(QStringLiteral("5"), QString()), QStringLiteral("Table 5"));
    EXPECT_EQ(tableWho(QStringLiteral("5"), QStringLiteral("Ana")), QStringLiteral("Table 5 · Ana"));

    EXPECT_EQ(reportTarget({.fromLabel = QStringLiteral("2")}), QStringLiteral("everyone"));
    // Id 9 and label "5" differ on purpose: the target has to show the label.
    EXPECT_EQ(reportTarget({.toTableId = 9, .toLabel = QStringLiteral("5")}), QStringLiteral("table 5"));

    ChatMessage reply = message(3, 4, true);
    // The message still has its text "m3", so the preview shows that a sticker goes before the
    // text.
    reply.sticker = QStringLiteral("cake");
    EXPECT_EQ(threadPreview(reply), QStringLiteral("Staff: 🎂"));
    EXPECT_EQ(threadPreview(message(3, 4)), QStringLiteral("m3"));
}

TEST(SocialRules, ThreadsByTableWithTheNewestMessageFirst)
{
    // Table 7's newest is a staff reply, which sorts it above table 4's older guest message.
    const std::vector<ChatMessage> all{message(1, 4), message(2, 7), message(3, 4, false, true), message(4, 7), message(5, 7, true)};
    // The newest ids are 5 for table 7 and 3 for table 4, so table 7 leads. Within a thread the
    // order stays oldest first, 2, 4, 5.
    const auto threads = staffThreads(all);
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0].front().fromTableId, 7);
    EXPECT_EQ(threads[0].size(), 3u);
    EXPECT_EQ(threads[0].back().id, 5);
    // Messages 2 and 4 count, the staff reply 5 does not. For table 4, message 3 was already seen,
    // which leaves 1.
    EXPECT_EQ(unseenCount(threads[0]), 2);
    EXPECT_EQ(unseenCount(threads[1]), 1);
    EXPECT_TRUE(staffThreads({}).empty());
}

TEST(SocialRules, BlockedWordsAreSplitAtCommasAndTrimmed)
{
    struct {
        const char* typed;
        QStringList words;
    } cases[] = {
        {" beer , ,wine,", {"beer", "wine"}},
        {"", {}},
        {" , ", {}},
        {"Red Wine, beer,beer", {"Red Wine", "beer", "beer"}},
    };
    // Spaces inside a word, capitals and repeated words are kept.
    for (const auto& c : cases)
        EXPECT_EQ(blockedWordsFrom(QString::fromUtf8(c.typed)), c.words) << c.typed;
    EXPECT_EQ(blockedWordsText({"beer", "wine"}), QStringLiteral("beer, wine"));
}

} // namespace
} // namespace ostrel
