// Chat through the social service: the checks, rooms, reports and staff moderation.
#include "social_fixture.h"

#include "core/refused_action.h"

namespace ostrel {
namespace {

using test::Events;
using test::phoneRefusal;
using test::runTask;

// Tables 1 to 3 with phones, and table 4 empty.
class SocialChatTest : public test::SocialFixture {
protected:
    std::int64_t t1 = addTable("1");
    std::int64_t t2 = addTable("2");
    std::int64_t t3 = addTable("3");
    std::int64_t t4 = addTable("4");

    // Table 4 is known to the service but gets no session, which makes it the table where nobody
    // is. The last call discards the events of the set-up.
    void SetUp() override
    {
        tablesRead(4);
        enter(t1, "Ana");
        enter(t2);
        enter(t3);
        heardNow();
    }

    ChatMessage send(std::int64_t from, std::optional<std::int64_t> to, const char* text, const char* sticker = "")
    {
        return runTask(social.send(from, to, QString::fromUtf8(text), QString::fromUtf8(sticker)));
    }
    // Expects the send to be refused and returns the refusal as "code: message", the form the
    // expected texts below are written in.
    std::string refusedSend(std::int64_t from, std::optional<std::int64_t> to, const char* text, const char* sticker = "")
    {
        return phoneRefusal([&] { send(from, to, text, sticker); });
    }
    ChatMessage toStaff(std::int64_t from, const char* text, const char* sticker = "")
    {
        return runTask(social.sendToStaff(from, QString::fromUtf8(text), QString::fromUtf8(sticker)));
    }
    // Reduces messages to their ids in the order given, so a test can compare content and sorting
    // in one step.
    std::vector<std::int64_t> ids(const std::vector<ChatMessage>& messages)
    {
        std::vector<std::int64_t> out;
        for (const ChatMessage& m : messages)
            out.push_back(m.id);
        return out;
    }
};

TEST_F(SocialChatTest, TheChecksRunInOrderAndTheFirstFailingOneAnswers)
{
    // The first argument is the table that blocks and the second the one being blocked, so it is
    // table 1's messages to table 2 that are refused.
    social.setBlocked(t2, t1, true);
    const std::string tooLong(201, 'a');
    // Early rows break several rules at once and expect the answer of the earliest check, which
    // pins the order: the chat switch, the mute, the sticker, the text, the sender's own table, an
    // empty or unknown table, and last the block. Moving a check in the service changes which
    // answer a phone sees.
    const struct {
        std::function<void(RestaurantSettings&)> settings;
        bool muted;
        std::optional<std::int64_t> to;
        std::string text;
        const char* sticker;
        std::string expected;
    } cases[] = {
        {[](RestaurantSettings& s) { s.chatEnabled = false; }, true, std::nullopt, tooLong, "beer", "chat_off: Chat is turned off"},
        {[](RestaurantSettings& s) { s.privateChatEnabled = false; }, true, t1, tooLong, "", "chat_off: Chat is turned off"},
        {{}, true, t1, tooLong, "beer", "muted: Staff paused chat for this table"},
        {{}, false, t1, "hi", "beer", "bad_request: Unknown sticker"},
        {{}, false, t1, tooLong, "", "bad_request: Message must be 1–200 characters"},
        {{}, false, t1, "   ", "", "bad_request: Message must be 1–200 characters"},
        {{}, false, t1, "hi", "", "bad_request: That is your own table"},
        {{}, false, t4, "hi", "", "not_available: Nobody is at that table right now"},
        {{}, false, 999, "hi", "", "not_available: Nobody is at that table right now"},
        {{}, false, t2, "hi", "", "blocked: That table is not accepting messages"},
    };
    for (const auto& c : cases) {
        changeSettings([&](RestaurantSettings& s) {
            // Starting again from default settings keeps a switch turned off by one row from
            // deciding the next.
            s = RestaurantSettings();
            if (c.settings)
                c.settings(s);
        });
        social.setMuted(t1, c.muted);
        EXPECT_EQ(refusedSend(t1, c.to, c.text.c_str(), c.sticker), c.expected) << c.expected;
    }
    // A refusal must come before anything is written, so after all the rows the table of messages
    // is still empty.
    EXPECT_TRUE(messageRows().empty());
    heardNow();

    social.setMuted(t1, false);
    changeSettings([](RestaurantSettings& s) { s.chatEnabled = false; });
    // With chatEnabled off the everyone room is closed, yet a message to a single table passes,
    // because that path looks at privateChatEnabled.
    EXPECT_EQ(send(t1, t3, "psst").toTableId, t3) << "private chat has its own switch";
}

TEST_F(SocialChatTest, AMessageIsStoredFilteredAnnouncedAndShownWithTheSendersNickname)
{
    changeSettings([](RestaurantSettings& s) { s.blockedWords = {QStringLiteral("rude")}; });
    heardNow();
    // The text is trimmed and the blocked word is replaced by as many stars as it has letters.
    const ChatMessage everyone = send(t1, std::nullopt, "  rude but fun  ");
    EXPECT_EQ(everyone.text, QStringLiteral("**** but fun"));
    EXPECT_EQ(everyone.fromLabel, QStringLiteral("1"));
    EXPECT_EQ(everyone.fromNickname, QStringLiteral("Ana"));
    EXPECT_EQ(everyone.createdAt, now);
    // When a sticker is given the text beside it is discarded, so "dropped" is not stored.
    const ChatMessage sticker = send(t1, t2, "dropped", "cheers");
    EXPECT_EQ(sticker.text, QString());
    EXPECT_EQ(sticker.sticker, QStringLiteral("cheers"));
    EXPECT_EQ(sticker.toLabel, QStringLiteral("2"));
    EXPECT_EQ(heardNow(), (Events{"ChatPosted 1", "ChatPosted 2"}));
    // Compares the whole JSON form, which shows that a message read back from the database carries
    // the same labels, nickname and time as the one returned to the sender.
    EXPECT_EQ(runTask(social.historyFor(t2)).back().toJson(), sticker.toJson());
}

TEST_F(SocialChatTest, EightMessagesFitInThirtySecondsAndARefusedOneTakesNoSlot)
{
    social.setBlocked(t2, t1, true);
    // The clock stands still until the test moves it, so the eight accepted messages all have this
    // same time.
    const QDateTime start = now;
    for (int i = 0; i < 7; ++i)
        send(t1, std::nullopt, "hi");
    // This refusal comes between the seventh and the eighth message. If it took a slot, the
    // message to staff below would be refused.
    EXPECT_EQ(refusedSend(t1, t2, "hi"), "blocked: That table is not accepting messages");
    // The eighth slot. Messages to staff and to the rooms share one window per table, which is why
    // both kinds are refused next.
    toStaff(t1, "one more");
    EXPECT_EQ(refusedSend(t1, std::nullopt, "hi"), "too_fast: Slow down a little");
    EXPECT_EQ(phoneRefusal([&] { toStaff(t1, "hi"); }), "too_fast: Slow down a little");
    EXPECT_NO_THROW(send(t2, std::nullopt, "another table's own slots"));

    now = start.addSecs(30);
    EXPECT_EQ(refusedSend(t1, std::nullopt, "hi"), "too_fast: Slow down a little") << "exactly 30 s old";
    // One millisecond more and all eight leave the window together, as they were sent at the same
    // moment.
    now = start.addMSecs(30'001);
    EXPECT_NO_THROW(send(t1, std::nullopt, "hi"));
}

TEST_F(SocialChatTest, GuestsWriteToStaffEvenWhenMutedAndStaffHearOfIt)
{
    // A mute closes the rooms but not the way to staff, so a paused table can still ask for its
    // bill.
    social.setMuted(t1, true);
    heardNow();
    const ChatMessage sticker = toStaff(t1, "", "cake");
    const ChatMessage text = toStaff(t1, " Can we get the bill? ");
    EXPECT_TRUE(sticker.staff);
    EXPECT_FALSE(sticker.seen);
    // Each message gives two events, the post and then an alert for staff. For a sticker without
    // text the alert shows the sticker's emoji, so it is not blank.
    EXPECT_EQ(heardNow(), (Events{"ChatPosted 1", "StaffAlert message 1 \U0001F382", "ChatPosted 2",
                                  "StaffAlert message 1 Can we get the bill?"}));
    EXPECT_EQ(text.text, QStringLiteral("Can we get the bill?"));

    changeSettings([](RestaurantSettings& s) { s.staffChatEnabled = false; });
    EXPECT_EQ(phoneRefusal([&] { toStaff(t2, "hi"); }), "feature_off: Messages to staff are turned off");
}

TEST_F(SocialChatTest, OnlyAMessageTheReporterCanSeeFromAnotherTableCanBeReportedAndOnlyOnce)
{
    // The five that cannot be reported: the reporter's own message, a private one between two
    // other tables, another table's thread with staff, a staff post and an id that does not exist.
    // They share one answer, so a phone cannot tell a hidden message from a missing one.
    const auto mine = send(t1, std::nullopt, "mine").id;
    const auto others = send(t2, t3, "between two others").id;
    const auto thread = toStaff(t2, "thread").id;
    const auto post = runTask(social.postToEveryone(QStringLiteral("Happy hour"), std::nullopt)).id;
    const auto toMe = send(t2, t1, "to table 1").id;
    const auto everyone = send(t2, std::nullopt, "a public one").id;
    heardNow();
    for (const std::int64_t id : {mine, others, thread, post, std::int64_t{999}})
        EXPECT_EQ(phoneRefusal([&] { runTask(social.report(t1, id)); }), "bad_request: That message cannot be reported") << id;

    runTask(social.report(t1, everyone));
    // Reporting twice succeeds quietly. The events and the log below show one alert and one entry
    // for this message.
    runTask(social.report(t1, everyone));
    runTask(social.report(t1, toMe));
    // The alert names table 2, which wrote the messages, while the log entries stand under table
    // 1, which reported them.
    EXPECT_EQ(heardNow(), (Events{"StaffAlert report 2 a public one", "StaffAlert report 2 to table 1"}));
    EXPECT_EQ(entries("message_reported"), (QStringList{"1: a public one", "1: to table 1"}));
    EXPECT_EQ(ids(runTask(social.reportedMessages())), (std::vector<std::int64_t>{everyone, toMe}));

    // Dismissing takes the message off the list and leaves the other report in place. This entry
    // is logged under the author's table, unlike the report itself.
    runTask(social.dismissReport(everyone));
    EXPECT_EQ(ids(runTask(social.reportedMessages())), std::vector<std::int64_t>{toMe});
    EXPECT_EQ(entries("report_dismissed"), QStringList{"2: a public one"});
}

TEST_F(SocialChatTest, StaffAnswerATablesThreadAndPostToEveryone)
{
    const auto reply = [&](std::int64_t table, const QString& text) {
        return runTask(social.replyFromStaff(table, text, 7));
    };
    EXPECT_EQ(test::refusal<std::invalid_argument>([&] { reply(t1, QStringLiteral("   ")); }), QStringLiteral("Write a message"));
    EXPECT_EQ(test::refusal<std::invalid_argument>([&] { reply(t1, QString(201, u'a')); }), QStringLiteral("Write a message"));
    // Table 4 has neither a phone session nor a visit, so there is no one to read the answer.
    // Opening a visit below is enough, even without a phone.
    EXPECT_EQ(test::refusal<std::invalid_argument>([&] { reply(t4, QStringLiteral("Hello")); }),
              QStringLiteral("Nobody is at this table now"));
    openVisit(t4);
    const ChatMessage answer = reply(t4, QStringLiteral(" Coming! "));
    // A staff reply is stored as seen from the start, since the seen mark tracks what staff have
    // still to read.
    EXPECT_TRUE(answer.staff && answer.fromStaff && answer.seen);
    EXPECT_EQ(answer.text, QStringLiteral("Coming!"));
    EXPECT_EQ(messageRows().back().staffId, 7);

    toStaff(t1, "first");
    toStaff(t1, "second");
    std::vector<std::vector<ChatMessage>> watched;
    // Listening delivers the current list without a new message, so the first entry is awaited
    // before markSeen() is called. The subscription is kept in a variable so that it lasts until
    // the second list has come.
    const Subscription watching = social.watchStaffMessages().listen([&](const auto& list) { watched.push_back(list); });
    ASSERT_TRUE(test::runUntil([&] { return watched.size() == 1; }));
    EXPECT_FALSE(watched[0].back().seen);
    runTask(social.markSeen(t1));
    ASSERT_TRUE(test::runUntil([&] { return watched.size() == 2; })) << "staff screens follow the seen marks";
    EXPECT_TRUE(watched[1].back().seen);
    const auto thread = runTask(social.staffMessages());
    // Two messages from table 1 and the reply to table 4: the list covers the threads of all
    // tables, not one.
    ASSERT_EQ(thread.size(), 3u);
    EXPECT_EQ(thread[0].id, answer.id) << "oldest first";
    EXPECT_TRUE(thread[1].seen && thread[2].seen);

    changeSettings([](RestaurantSettings& s) {
        s.blockedWords = {QStringLiteral("rude")};
        s.chatEnabled = false;
    });
    heardNow();
    // A closed room raises RefusedAction, where a bad text above raised std::invalid_argument, so
    // the two kinds of failure can be told apart.
    EXPECT_EQ(test::refusal<RefusedAction>([&] { runTask(social.postToEveryone(QStringLiteral("Hi"), 3)); }),
              QStringLiteral("The everyone room is turned off"));
    changeSettings([](RestaurantSettings& s) { s.chatEnabled = true; });
    heardNow();
    const ChatMessage post = runTask(social.postToEveryone(QStringLiteral(" Rude jokes night! "), 3));
    EXPECT_EQ(post.text, QStringLiteral("Rude jokes night!")) << "staff text is not filtered";
    // A staff post belongs to no table: the sender id is 0, and with no table to look up the label
    // is "?".
    EXPECT_EQ(post.fromTableId, 0);
    EXPECT_EQ(post.fromLabel, QStringLiteral("?"));
    EXPECT_EQ(heardNow(), Events{"ChatPosted " + std::to_string(post.id)});
    ASSERT_EQ(logged("staff_posted").size(), 1u);
    EXPECT_EQ(logged("staff_posted")[0].details, QStringLiteral("Rude jokes night!"));
    EXPECT_EQ(logged("staff_posted")[0].staffId, 3);
}

TEST_F(SocialChatTest, DeletingLogsAnExcerptOfTheBody)
{
    // 41 letters, one more than an excerpt holds, so the log gets 40 and an ellipsis. The second
    // body has exactly 40 and is logged whole.
    const QString body = QString(40, u'a') + QStringLiteral("b");
    const auto id = runTask(social.send(t2, std::nullopt, body, {})).id;
    const auto short40 = runTask(social.send(t2, std::nullopt, QString(40, u'c'), {})).id;
    heardNow();
    runTask(social.deleteMessage(id));
    runTask(social.deleteMessage(short40));
    // Deleting an id that does not exist is not an error. The event still goes out, so a phone
    // showing that message would drop it, but there is no body to log and no entry is made.
    runTask(social.deleteMessage(999));
    EXPECT_EQ(heardNow(), (Events{"ChatDeleted " + std::to_string(id), "ChatDeleted " + std::to_string(short40), "ChatDeleted 999"}));
    EXPECT_EQ(entries("message_deleted"),
              (QStringList{QStringLiteral("2: ") + QString(40, u'a') + QStringLiteral("\u2026"), QStringLiteral("2: ") + QString(40, u'c')}));
    EXPECT_TRUE(messageRows().empty());
}

TEST_F(SocialChatTest, ListsReadTheirWindowAndPhonesSeeOnlyTheirOwnRooms)
{
    // Exactly as old as the history reaches. It is missing from the lists below, so a message at
    // the edge of the window is already out.
    const auto old = storeMessage(t2, std::nullopt, now.addSecs(-SocialService::kChatHistorySecs));
    for (int i = 0; i < 160; ++i)
        storeMessage(t2, std::nullopt, now.addSecs(-60));
    // Stored at the same time `now`, so the order expected among these five rests on their ids.
    const auto ownThread = storeMessage(t1, std::nullopt, now, true);
    const auto otherThread = storeMessage(t2, std::nullopt, now, true);
    const auto toMe = storeMessage(t2, t1, now);
    const auto otherPrivate = storeMessage(t2, t3, now);
    const auto fromMe = storeMessage(t1, t3, now);

    const auto history = runTask(social.historyFor(t1));
    // Table 1 may see the 160 public messages and three of its own, 163 in all. The cut to 150 has
    // to drop the oldest, or the three newest checked next would be lost.
    ASSERT_EQ(history.size(), 150u);
    EXPECT_EQ(ids({history.end() - 3, history.end()}), (std::vector<std::int64_t>{ownThread, toMe, fromMe}));
    EXPECT_LT(history.front().id, history.back().id);
    for (const ChatMessage& m : history)
        EXPECT_TRUE(m.id != old && m.id != otherThread && m.id != otherPrivate) << m.id;

    // This list holds public messages alone and runs newest first, the reverse of a table's
    // history, and it is not cut at 150.
    const auto everyone = runTask(social.publicMessages());
    EXPECT_EQ(everyone.size(), 160u) << "all but the one 6 hours old";
    EXPECT_GT(everyone.front().id, everyone.back().id);
    EXPECT_EQ(ids(runTask(social.staffMessages())), (std::vector<std::int64_t>{ownThread, otherThread}));
}

} // namespace
} // namespace ostrel
