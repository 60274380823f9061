// The Social page's models over a real host on a real file: threads and the Messages count,
// reported messages, the everyone room, guest switches and blocked words, the chat input and
// the celebrate dialog's choices.
#include "core/refused_action.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/social/celebrate_model.h"
#include "host/ui/social/chat_sender.h"
#include "host/ui/social/social_page_model.h"
#include "host/ui/social/staff_chat_model.h"
#include "support/refusal.h"

#include <QSignalSpy>

namespace ostrel {
namespace {

// Exercises the page's models directly, without QML or sockets. Guests act through core().social,
// the host's live data passes the change on, and the models rebuild their rows from it, so most
// checks wait with settle first. SetUp opens the host and gives both tables a guest session. Tests
// about staff rights sign someone in with signInAs, and the same model object is expected to
// follow the change of person.
class SocialPage : public test::HostFixture {
protected:
    std::int64_t five = 0;
    std::int64_t six = 0;

    void SetUp() override
    {
        open();
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        five = test::runTask(core().floor.addTable(QStringLiteral("5")));
        six = test::runTask(core().floor.addTable(QStringLiteral("6")));
        // Table 5 has a nickname and table 6 has none, so both forms of a title come up: "Table 5
        // · Ana" and plain "Table 6".
        test::runTask(core().social.setSession(five, QStringLiteral("Ana")));
        test::runTask(core().social.setSession(six, std::nullopt));
    }

    // Waits with runUntil's own time limit and hands on the caller's line, since the default
    // argument is evaluated at the call.
    void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }

    // Writes as a guest, without a sticker. The stored message is returned because its id is
    // needed to delete it later.
    ChatMessage toStaff(std::int64_t table, const char* text)
    {
        return test::runTask(core().social.sendToStaff(table, QString::fromUtf8(text), QString()));
    }

    // The row's roles by name, its key as "key".
    static QVariantMap row(const KeyedRows* rows, int at)
    {
        QVariantMap values;
        // Role names are the ones a QML delegate uses, so a check reads the same values the screen
        // would show.
        const QHash<int, QByteArray> names = rows->roleNames();
        for (auto name = names.cbegin(); name != names.cend(); ++name)
            values.insert(QString::fromLatin1(name.value()), rows->data(rows->index(at), name.key()));
        return values;
    }

    // The PIN doubles as the name, so every call in a test needs a new PIN. Any session that is
    // open is locked before the new login.
    void signInAs(const char* pin, StaffRole role)
    {
        // Without staff an owner is added first, with no acting staff id. The person asked for is
        // then added in the name of staff member 1. In a restaurant that already has staff, this
        // step is skipped.
        if (!test::runTask(core().staff.hasStaff()))
            test::runTask(core().staff.addStaff(QStringLiteral("Owner"), QStringLiteral("9999"), StaffRole::owner));
        test::runTask(core().staff.addStaff(QString::fromUtf8(pin), QString::fromUtf8(pin), role, std::int64_t(1)));
        host.session()->lock();
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromUtf8(pin))));
    }
};

// The badge adds unseen guest messages and open reports: 2 + 1 = 3. Opening the thread takes away
// the two messages and leaves 1, and dismissing the report leaves 0.
TEST_F(SocialPage, TwoUnseenGuestMessagesAndOneReportGiveThreeUntilTheThreadIsOpened)
{
    SocialPageModel page(host, nullptr);
    toStaff(five, "Is the soup vegan?");
    toStaff(five, "And gluten free?");
    const ChatMessage loud = test::runTask(core().social.send(six, std::nullopt, QStringLiteral("LOUD"), QString()));
    // Table 5 reports what table 6 wrote; the report row names the writer, not the one who
    // reported.
    test::runTask(core().social.report(five, loud.id));
    settle([&] { return page.badge() == 3 && page.reported()->count() == 1; });

    // The message from table 6 went to everyone, so it makes no thread with staff.
    ASSERT_EQ(page.threads()->count(), 1);
    QVariantMap thread = row(page.threads(), 0);
    EXPECT_EQ(thread.value("title").toString(), QStringLiteral("Table 5 · Ana"));
    EXPECT_EQ(thread.value("preview").toString(), QStringLiteral("And gluten free?"));
    EXPECT_EQ(thread.value("unseen").toInt(), 2);
    EXPECT_EQ(row(page.reported(), 0).value("subtitle").toString(), QStringLiteral("Table 6 → everyone · just now"));

    // A staff reply does not count; opening the thread marks the guests' messages seen.
    test::runTask(core().social.replyFromStaff(five, QStringLiteral("Yes"), std::nullopt));
    // Waiting for the reply to show in the preview gives the next check its meaning: a badge of 3
    // read earlier would only prove that the reply had not arrived.
    settle([&] { return row(page.threads(), 0).value("preview").toString() == u"Staff: Yes"; });
    EXPECT_EQ(page.badge(), 3);
    {
        // The chat model lives just inside this block, as a dialog would, so the later steps run
        // with the thread closed.
        StaffChatModel chat(host, nullptr);
        chat.setTableId(five);
        // Two guest messages and the staff reply. They are there at once, because the host already
        // had them when the preview changed.
        EXPECT_EQ(chat.thread().size(), 3);
        settle([&] { return page.badge() == 1 && row(page.threads(), 0).value("unseen").toInt() == 0; });
    }

    test::runTask(core().social.dismissReport(loud.id));
    settle([&] { return page.badge() == 0 && page.reported()->count() == 0; });
    // Dismissing a report clears the report alone; the message stays in the everyone room.
    EXPECT_EQ(page.publicMessages()->count(), 1);
}

TEST_F(SocialPage, TheNewestThreadLeadsAndAPrivateReportNamesItsTable)
{
    SocialPageModel page(host, nullptr);
    toStaff(five, "first");
    toStaff(six, "second");
    settle([&] { return page.threads()->count() == 2; });
    // The row's key is the table id, so the order can be checked without reading titles.
    EXPECT_EQ(row(page.threads(), 0).value("key").toLongLong(), six);
    toStaff(five, "third");
    settle([&] { return row(page.threads(), 0).value("key").toLongLong() == five; });

    // The message carries both a text and a sticker. The report row shows the sticker, so "psst"
    // must not appear.
    const ChatMessage whisper = test::runTask(core().social.send(six, five, QStringLiteral("psst"), QStringLiteral("wow")));
    test::runTask(core().social.report(five, whisper.id));
    settle([&] { return page.reported()->count() == 1; });
    EXPECT_EQ(row(page.reported(), 0).value("text").toString(), QStringLiteral("😮"));
    EXPECT_EQ(row(page.reported(), 0).value("subtitle").toString(), QStringLiteral("Table 6 → table 5 · just now"));
    // Private chats are never in the everyone room.
    EXPECT_TRUE(page.publicMessages()->count() == 0);
}

TEST_F(SocialPage, TheEveryoneRoomShowsStaffByTheRestaurantNameAndGuestsByTable)
{
    test::setUpRestaurant(core(), 0);
    signInAs("2222", StaffRole::manager);
    SocialPageModel page(host, nullptr);
    test::runTask(core().social.send(five, std::nullopt, QString(), QStringLiteral("cake")));
    test::runTask(core().social.postToEveryone(QStringLiteral("Happy hour!"), host.staffId()));
    settle([&] { return page.publicMessages()->count() == 2; });
    // The newest message comes first: the staff post, sent second, is row 0 and the guest's cake
    // row 1.
    const QVariantMap staff = row(page.publicMessages(), 0);
    EXPECT_TRUE(staff.value("fromStaff").toBool());
    EXPECT_EQ(staff.value("subtitle").toString(), QStringLiteral("Steppe Grill · just now"));
    const QVariantMap guest = row(page.publicMessages(), 1);
    EXPECT_EQ(guest.value("text").toString(), QStringLiteral("🎂"));
    EXPECT_TRUE(guest.value("sticker").toBool());
    EXPECT_EQ(guest.value("subtitle").toString(), QStringLiteral("Table 5 · Ana · just now"));

    page.setMuted(six, true);
    // Guest rows follow the tables, 5 then 6, so row 1 is the paused one and row 0 has to stay as
    // it was.
    settle([&] { return row(page.guests(), 1).value("muted").toBool(); });
    EXPECT_EQ(row(page.guests(), 1).value("status").toString(), QStringLiteral("Paused"));
    EXPECT_EQ(row(page.guests(), 0).value("status").toString(), QStringLiteral("Can chat"));
    EXPECT_EQ(row(page.guests(), 0).value("title").toString(), QStringLiteral("Table 5 · Ana"));
}

// Rows must change in place, because a reset or a remove and insert would make the view rebuild
// its delegates. Counting the model's signals shows that a change stays within its own row.
TEST_F(SocialPage, AChangeReachesOnlyItsRowAndTheClockNoRowThatReadsTheSame)
{
    SocialPageModel page(host, nullptr);
    toStaff(five, "Menu?");
    // The spies are made after the first rows are in, so the initial filling is not counted.
    settle([&] { return page.guests()->count() == 2 && page.threads()->count() == 1; });
    KeyedRows* guests = page.guests();
    QSignalSpy changed(guests, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(guests, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(guests, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(guests, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(guests, &QAbstractItemModel::rowsMoved);
    QSignalSpy threadChanged(page.threads(), &QAbstractItemModel::dataChanged);

    page.setMuted(six, true);
    settle([&] { return !changed.isEmpty(); });
    // settle returns at the first signal. Handling the remaining events lets a surplus one arrive,
    // so that the count of 1 means something.
    test::processEvents();
    ASSERT_EQ(changed.size(), 1);
    const int sixRow = guests->rowOf(QString::number(six));
    // The first two arguments are the corners of the changed range; both lie in table 6's row, so
    // no neighbour was touched.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), sixRow);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), sixRow);
    EXPECT_EQ(changed[0][2].value<QList<int>>().size(), 2) << "the status and the switch, nothing else";
    EXPECT_EQ(reset.size() + inserted.size() + removed.size() + moved.size(), 0);

    // The clock's tick changes no row whose age reads the same.
    Q_EMIT host.clockChanged();
    // A tick that changes nothing gives nothing to wait for. This second change marks the end
    // instead: one change from each mute makes 2, and a third would have come from the tick.
    page.setMuted(five, true);
    settle([&] { return changed.size() == 2; });
    test::processEvents();
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[1][0].toModelIndex().row(), guests->rowOf(QString::number(five)));
    EXPECT_TRUE(threadChanged.isEmpty());
    EXPECT_EQ(reset.size() + inserted.size() + removed.size() + moved.size(), 0);
}

// The waiter's refusals are checked on the call and in the store. The manager then makes the same
// changes through the same page object, which shows that rights follow the current session.
TEST_F(SocialPage, OnlyAnOwnerOrAManagerTurnsTheGuestSwitchesOrEditsBlockedWords)
{
    SocialPageModel page(host, nullptr);
    settle([&] { return page.loaded(); });
    signInAs("1111", StaffRole::waiter);
    EXPECT_FALSE(page.canManage());
    const QString refusal = QString::fromLatin1(SocialPageModel::kSwitchesNeedManager);
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(page.setSwitch(QStringLiteral("chatEnabled"), false)); }), refusal);
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(page.setBlockedWords(QStringLiteral("beer"))); }), refusal);
    // The switch in the store is still on, so the refusal came before anything was written.
    EXPECT_TRUE(test::runTask(core().settings.restaurant()).chatEnabled);

    host.session()->lock();
    signInAs("2222", StaffRole::manager);
    EXPECT_TRUE(page.canManage());
    test::runTask(page.setSwitch(QStringLiteral("chatEnabled"), false));
    test::runTask(page.setSwitch(QStringLiteral("songRequestsEnabled"), true));
    // Split at the commas this gives " beer ", " ", "wine" and an empty end; trimmed and without
    // the blanks, "beer" and "wine" remain.
    test::runTask(page.setBlockedWords(QStringLiteral(" beer , ,wine,")));
    settle([&] { return page.switches().value("chatEnabled") == false && page.blockedWords() == u"beer, wine"; });
    // The two switches and the words were saved one after another. Reading them back together
    // shows that no save undid an earlier one.
    const RestaurantSettings stored = test::runTask(core().settings.restaurant());
    EXPECT_FALSE(stored.chatEnabled);
    EXPECT_TRUE(stored.songRequestsEnabled);
    EXPECT_EQ(stored.blockedWords, QStringList({"beer", "wine"}));

    test::runTask(page.setBlockedWords(QString()));
    settle([&] { return page.blockedWords().isEmpty(); });
}

TEST_F(SocialPage, TheChatInputSendsTrimmedTextOnceAndKeepsItWhenRefused)
{
    ChatSender everyone(host, nullptr);
    QSignalSpy sent(&everyone, &ChatSender::sent);
    // Nothing is left after trimming, so no message goes out, and without the sent signal the
    // input keeps what was typed.
    test::runTask(everyone.sendNow(QStringLiteral("   ")));
    EXPECT_EQ(sent.size(), 0);

    // A second send while the first runs is dropped.
    auto first = everyone.sendNow(QStringLiteral("  Welcome!  "));
    // The first send is under way as soon as sendNow returns, before runTask waits for it. This
    // call therefore finds the sender busy, and the room ends up with "Welcome!" alone.
    test::runTask(everyone.sendNow(QStringLiteral("again")));
    test::runTask(std::move(first));
    EXPECT_EQ(sent.size(), 1);
    const auto room = test::runTask(core().social.publicMessages());
    ASSERT_EQ(room.size(), 1u);
    EXPECT_EQ(room.front().text, QStringLiteral("Welcome!"));

    ChatSender reply(host, nullptr);
    QSignalSpy replied(&reply, &ChatSender::sent);
    // A table just added has no guest session, so a reply to it is refused. The refusal must clear
    // busy, or the send to table 5 below would be dropped.
    reply.setTableId(qint64(test::runTask(core().floor.addTable(QStringLiteral("Empty")))));
    test::runTask(reply.sendNow(QStringLiteral("Hello?")));
    EXPECT_EQ(replied.size(), 0);
    EXPECT_FALSE(reply.busy());
    reply.setTableId(qint64(five));
    test::runTask(reply.sendNow(QStringLiteral("Hello!")));
    EXPECT_EQ(replied.size(), 1);
}

// The signal counts growth of the thread shown: opening one that has a message gives 1, a second
// message gives 2, and a deletion leaves it at 2.
TEST_F(SocialPage, AThreadThatGrowsScrollsAndOneThatShrinksDoesNot)
{
    toStaff(five, "one");
    // The message has to be with the host before the model exists, so that opening the thread
    // finds it there.
    settle([&] { return host.staffChat().current() && host.staffChat().current()->size() == 1; });
    StaffChatModel chat(host, nullptr);
    QSignalSpy grew(&chat, &StaffChatModel::grew);
    chat.setTableId(five);
    settle([&] { return chat.messages().size() == 1; });
    EXPECT_EQ(grew.size(), 1);
    const ChatMessage two = toStaff(five, "two");
    settle([&] { return chat.messages().size() == 2; });
    EXPECT_EQ(grew.size(), 2);
    test::runTask(core().social.deleteMessage(two.id));
    settle([&] { return chat.messages().size() == 1; });
    EXPECT_EQ(grew.size(), 2);
}

TEST_F(SocialPage, TheCelebrateDialogOffersTablesWithGuestsAndSendsTheChosenOccasion)
{
    CelebrateModel party(host, nullptr);
    EXPECT_EQ(party.occasion(), QStringLiteral("birthday"));
    EXPECT_TRUE(party.everywhere());
    // No table is chosen yet, and there is no default for it as there is for the occasion and for
    // everywhere.
    EXPECT_FALSE(party.canCelebrate());
    settle([&] { return party.tables().size() == 2; });
    EXPECT_EQ(party.tables().front().toMap().value("text").toString(), QStringLiteral("Table 5 · Ana"));
    party.setName(QString(31, u'x'));
    EXPECT_EQ(party.name().size(), CelebrateModel::kMaxName);

    // Declared before the subscription and so destroyed after it, since the listener writes into
    // this vector.
    std::vector<CelebrationStarted> started;
    const Subscription events = core().events.stream().listen([&](const HostEvent& e) {
        if (const auto* c = std::get_if<CelebrationStarted>(&e))
            started.push_back(*c);
    });
    QSignalSpy celebrated(&party, &CelebrateModel::celebrated);
    party.setChosenTable(qint64(six));
    party.setOccasion(QStringLiteral("other"));
    // The name is optional: the celebration starts although it is empty.
    party.setName(QString());
    party.setEverywhere(false);
    test::runTask(party.celebrateNow());
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].tableId, six);
    EXPECT_EQ(started[0].occasion, QStringLiteral("other"));
    // The event's announce flag follows the everywhere choice, which was turned off above.
    EXPECT_FALSE(started[0].announce);
    EXPECT_EQ(celebrated.size(), 1);
}

} // namespace
} // namespace ostrel
