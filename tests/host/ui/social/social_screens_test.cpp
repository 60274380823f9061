// The Social page live over the real host and guest server: phones on real sockets write to
// staff and get the answer and the celebration; the page's texts and switches; and every screen
// rendered in every staff language, light and dark, without QML warnings.
#include "dialog_window.h"
#include "host/server/sockets/ws_client.h"
#include "host/texts/staff_languages.h"
#include "host/ui/kit/still_press.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/social/celebrate_model.h"
#include "host/ui/social/social_page_model.h"
#include "shown_cards.h"
#include "support/screen_shots.h"

#include <QPointer>
#include <QTest>

namespace ostrel {
namespace {

// Shows the page in a real window while phones talk to the same host over sockets. SetUp leaves a
// set-up restaurant with two tables but no guest session and nobody signed in, so each test adds
// the guests and the login it needs. Changes go through the host's store to SocialPageModel and
// from there to the items on screen, and the tests wait with settle at each stage. Dialogs open
// from the model and are reached through the window's list of open dialogs. Most clicks are
// emitted signals; the drop-down and keyboard tests send real input events, because pointer and
// focus are what they check.
class SocialScreens : public test::ScreenHostFixture {
protected:
    // Store ids, filled in by SetUp; they need not equal the labels "5" and "6".
    std::int64_t five = 0;
    std::int64_t six = 0;

    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(host.core(), 0);
        // Set-up has to come before this, because it creates the owner in whose name the tables
        // are added.
        const std::int64_t owner = test::ownerId(host.core());
        five = test::runTask(host.core().floor.addTable(QStringLiteral("5"), FloorService::kDefaultSeats, true, owner));
        six = test::runTask(host.core().floor.addTable(QStringLiteral("6"), FloorService::kDefaultSeats, true, owner));
    }

    static QQuickItem* item(QQuickItem* in, const char* name) { return test::DialogWindow::itemNamed(in, QString::fromLatin1(name)); }
    // The location defaults to the caller's line, which runUntil then gets instead of this one.
    static void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }
    // Emits clicked directly, past hit testing and the enabled state, so a test that cares about
    // those checks them itself.
    static void click(QObject* control) { QMetaObject::invokeMethod(control, "clicked"); }
};

// One conversation from end to end: guest message, tab count, staff reply, then a celebration for
// table 5 that table 6 hears as well.
TEST_F(SocialScreens, APhoneWritesToStaffGetsTheReplyAndEveryPhoneHearsTheCelebration)
{
    const quint16 port = *host.server()->boundPort();
    test::WsClient phoneFive(port, test::phoneTarget(host.core(), five));
    test::WsClient phoneSix(port, test::phoneTarget(host.core(), six));
    ASSERT_TRUE(phoneFive.open() && phoneSix.open());
    ASSERT_TRUE(phoneFive.ask("session.state", {{"nickname", "Ana"}}));
    ASSERT_TRUE(phoneSix.ask("session.state"));

    test::DialogWindow ui;
    QQuickItem* page = ui.show("import Ostrel.Social", "CommunityScreen { width: 1280; height: 800 }");
    auto* model = page->property("model").value<SocialPageModel*>();
    ASSERT_TRUE(model);
    QQuickItem* messagesTab = item(page, "messagesTab");
    EXPECT_EQ(messagesTab->property("count").toInt(), 0);

    ASSERT_TRUE(phoneFive.ask("chat.staff", {{"text", "Is there a high chair?"}}));
    // The model's row and the tab's count are both awaited, since the item follows the model
    // through a binding.
    settle([&] { return model->threads()->count() == 1 && messagesTab->property("count").toInt() == 1; });
    EXPECT_EQ(model->threads()->value(0, "title").toString(), QStringLiteral("Table 5 · Ana"));

    // Opening the thread marks it seen; the reply goes to the phone.
    model->openChat(page, five, QStringLiteral("5"));
    // The thread opens in a dialog. Its opening alone marks the message seen, so the tab's count
    // falls to 0 before any reply is written.
    settle([&] { return ui.openDialogs().size() == 1; });
    EXPECT_EQ(ui.openDialogs().front()->property("title").toString(), QStringLiteral("Chat with table 5"));
    settle([&] { return messagesTab->property("count").toInt() == 0; });
    QObject* field = ui.control("chatField");
    ASSERT_TRUE(field);
    // The spaces around the text are part of the check: the phone must receive it trimmed.
    field->setProperty("text", QStringLiteral("  Yes, one is coming  "));
    // Stands for pressing Enter in the field.
    QMetaObject::invokeMethod(field, "accepted");
    std::optional<Envelope> reply;
    // Passes over chat messages that are not from staff. A missing fromStaff counts as false, so
    // just a message clearly marked as the staff's ends the loop with reply set.
    while ((reply = phoneFive.nextOf("chat.message")) && !reply->payload.value("fromStaff", false)) {}
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->payload.value("text", std::string()), "Yes, one is coming");
    // The field is emptied once the message has been sent, so waiting for that also keeps the
    // dialog from being closed during the send.
    settle([&] { return field->property("text").toString().isEmpty(); });
    QMetaObject::invokeMethod(ui.openDialogs().front(), "close");
    settle([&] { return ui.openDialogs().empty(); });

    model->openCelebrate(page);
    settle([&] { return ui.openDialogs().size() == 1; });
    // The dialog owns its own model. It is taken from there because the choices below have to
    // reach the object the buttons are bound to.
    auto* party = ui.openDialogs().front()->findChild<CelebrateModel*>();
    ASSERT_TRUE(party);
    QObject* celebrate = ui.control("celebrateButton");
    // Nothing can be celebrated before a table is chosen.
    EXPECT_FALSE(celebrate->property("enabled").toBool());
    // Set through the model; choosing from the drop-down itself is covered by the next test.
    party->setChosenTable(qint64(five));
    click(ui.control("occasion-anniversary"));
    EXPECT_EQ(party->occasion(), QStringLiteral("anniversary"));
    click(celebrate);
    settle([&] { return ui.openDialogs().empty(); });
    // The dialog's default is to celebrate everywhere, so table 6 gets the event too, with table
    // 5's id in it.
    for (test::WsClient* phone : {&phoneFive, &phoneSix}) {
        const auto heard = phone->nextOf("celebration");
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->payload.value("tableId", std::int64_t(0)), five);
        EXPECT_EQ(heard->payload.value("occasion", std::string()), "anniversary");
    }
}

// Tables come and go while the Celebrate drop-down is open: the entry that slid under the resting
// pointer takes no press, and takes one once it has stood still.
TEST_F(SocialScreens, ACelebrateEntryThatSlidUnderTheRestingPointerIsNotChosen)
{
    // A third table is needed: the pointer rests on the middle entry, one leaves above it and one
    // is left below to slide up.
    const std::int64_t seven = test::runTask(
        host.core().floor.addTable(QStringLiteral("7"), FloorService::kDefaultSeats, true, test::ownerId(host.core())));
    // The drop-down offers tables with a guest session, so each table gets one.
    for (const std::int64_t table : {five, six, seven})
        test::runTask(host.core().social.setSession(table, std::nullopt));
    test::DialogWindow ui;
    QQuickItem* page = ui.show("import Ostrel.Social", "CommunityScreen { width: 1280; height: 800 }");
    page->property("model").value<SocialPageModel*>()->openCelebrate(page);
    settle([&] { return ui.openDialogs().size() == 1 && ui.control("table"); });
    auto* party = ui.openDialogs().front()->findChild<CelebrateModel*>();
    auto* box = qobject_cast<QQuickItem*>(ui.control("table"));
    settle([&] { return box->property("count").toInt() == 3; });
    // Positions are about to be read for real mouse events, so the window must have laid out and
    // drawn its items first.
    ASSERT_TRUE(test::drawn(*ui.window));
    // A real press and not click(), because the popup's handling of the pointer is the thing being
    // tested.
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, box->mapToScene({box->width() / 2, box->height() / 2}).toPoint());
    auto* popup = box->property("popup").value<QObject*>();
    settle([&] { return popup->property("opened").toBool(); });
    auto* list = popup->property("contentItem").value<QQuickItem*>();
    const auto entry = [&](int index) {
        // Stays null when the list has no item for the index. The item is asked for anew each
        // time, as the list may make and drop items when its rows change.
        QQuickItem* found = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, index));
        return found;
    };
    const auto tableAt = [&](int index) { return party->tables().at(index).toMap().value(QStringLiteral("value")).toLongLong(); };
    // Noted before anything moves: the pointer goes to index 1, and when index 0 leaves, the table
    // at index 2 becomes index 1.
    const std::int64_t top = tableAt(0);
    const std::int64_t below = tableAt(2);
    settle([&] { return entry(1) && test::drawn(*ui.window); });
    // Kept in window coordinates and worked out once, since the pointer must stay on this spot
    // while the entries move.
    const QPoint at = entry(1)->mapToScene({entry(1)->width() / 2, entry(1)->height() / 2}).toPoint();
    QTest::mouseMove(ui.window.get(), at);
    // The pointer first rests longer than the still time, so the entry now under it would take a
    // press. A refusal later on can then be put down to the slide and not to a pointer that had
    // just arrived.
    QTest::qWait(int(StillPress::kStill.count()) + 200);

    // The top table's guests leave: the table below slides up under the pointer.
    test::runTask(host.core().social.endSession(top));
    settle([&] { return box->property("count").toInt() == 2 && test::drawn(*ui.window); });
    // These two checks confirm the setting: the lower table is now at index 1 and the resting
    // pointer lies inside its entry. Without them the ignored press could simply have missed.
    ASSERT_EQ(tableAt(1), below);
    ASSERT_TRUE(entry(1)->contains(entry(1)->mapFromScene(at)));
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
    // chosenTable holds no value until a choice is made. The popup staying open shows that the
    // press was not taken as a choice or as a press outside.
    EXPECT_FALSE(party->chosenTable().isValid());
    EXPECT_TRUE(popup->property("opened").toBool());

    // The pointer does not move. Time alone makes the entry under it ready to take the press.
    QTest::qWait(int(StillPress::kStill.count()) + 200);
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
    settle([&] { return party->chosenTable().isValid(); });
    EXPECT_EQ(party->chosenTable().toLongLong(), below);
}

// A waiter looks at the page, first empty and then with guests who write markup. Messages, a
// nickname, the chat and the drop-down have to show the tags as typed, and the settings have to be
// readable but locked.
TEST_F(SocialScreens, ThePageShowsWhatIsThereAndGuestTextOnlyAsPlainText)
{
    test::runTask(host.core().staff.addStaff(QStringLiteral("Tuya"), QStringLiteral("1111"), StaffRole::waiter, std::int64_t(1)));
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("1111"))));
    test::DialogWindow ui;
    QQuickItem* page = ui.show("import Ostrel.Social", "CommunityScreen { width: 1280; height: 800 }");
    auto* model = page->property("model").value<SocialPageModel*>();
    // Empty panels are compared next, and before loading they would look empty for another reason.
    settle([&] { return model->loaded(); });

    EXPECT_EQ(page->property("subtitle").toString(),
              QStringLiteral("Messages from guests, music and games. Private chats between tables are not shown here."));
    EXPECT_FALSE(item(page, "reportedPanel")->isVisible());
    EXPECT_TRUE(item(page, "threadsPanel")->isVisible());
    EXPECT_EQ(item(page, "threadsPanel")->property("empty").toString(), QStringLiteral("No messages from guests"));
    // A waiter sees the header switches but cannot turn them.
    for (const char* panel : {"threadsPanel", "everyonePanel"}) {
        // Both panels hold a switch of the same name, so the search starts from the panel and not
        // from the page.
        QQuickItem* toggle = item(item(page, panel), "sectionSwitch");
        ASSERT_TRUE(toggle) << panel;
        EXPECT_TRUE(toggle->isVisible()) << panel;
        EXPECT_FALSE(toggle->isEnabled()) << panel;
    }

    const QString markup = QStringLiteral("<b>bold</b> <img src=x>");
    // A word of 150 letters has no place to break at, so it shows whether the text wraps inside a
    // word or runs out of the row.
    const QString longWord(150, u'W');
    test::runTask(host.core().social.setSession(five, QStringLiteral("<i>Ana</i>")));
    test::runTask(host.core().social.setSession(six, std::nullopt));
    // Three messages from table 6 and the reported one from table 5 make the four awaited in the
    // room. The message to staff makes the single thread.
    for (const QString& text : {markup, longWord, QStringLiteral("Cheers")})
        test::runTask(host.core().social.send(six, std::nullopt, text, QString()));
    test::runTask(host.core().social.sendToStaff(five, markup, QString()));
    const ChatMessage reported = test::runTask(host.core().social.send(five, std::nullopt, markup, QString()));
    test::runTask(host.core().social.report(six, reported.id));
    settle([&] { return item(page, "reportedPanel")->isVisible() && model->publicMessages()->count() == 4 && model->threads()->count() == 1; });
    test::processEvents();

    QList<QQuickItem*> texts;
    // A lambda cannot call itself by name, so it gets itself as the first argument and uses that
    // to go down through the child items.
    const auto collect = [&](auto&& self, QQuickItem* in) -> void {
        for (QQuickItem* child : in->childItems()) {
            if (child->objectName() == u"text")
                texts << child;
            self(self, child);
        }
    };
    // The list lays its new rows out on its next frame.
    settle([&] {
        // Cleared on every poll. Otherwise a pass that found 2 and a later one that found 4 would
        // add up to 6, and the wait would never see 4.
        texts.clear();
        collect(collect, item(page, "everyonePanel"));
        return texts.size() == 4;
    });
    for (QQuickItem* text : texts) {
        EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
        // Equal widths mean that the long word wraps within its row instead of widening it; the
        // line counts below show the same from the other side.
        EXPECT_EQ(text->width(), texts.front()->width());
        const QString shown = text->property("text").toString();
        if (shown == longWord) {
            EXPECT_GT(text->property("lineCount").toInt(), 1);
        } else if (shown == u"Cheers") {
            EXPECT_EQ(text->property("lineCount").toInt(), 1);
        }
    }
    // The string is on screen with its tags. Read as rich text it would have a different format
    // and be caught above.
    EXPECT_TRUE(std::ranges::any_of(texts, [&](QQuickItem* t) { return t->property("text").toString() == markup; }));

    // Every text on the page, in the chat and in the celebrate drop-down that holds a guest's
    // markup or nickname draws it as it stands.
    const auto guestTexts = [](auto&& self, QQuickItem* in) -> QList<QQuickItem*> {
        QList<QQuickItem*> found;
        for (QQuickItem* child : in->childItems()) {
            // Both the markup message and the nickname contain "<", so this one character finds
            // the guest texts wherever they are drawn.
            if (child->inherits("QQuickText") && child->property("text").toString().contains(u'<'))
                found << child;
            found << self(self, child);
        }
        return found;
    };
    const auto expectPlain = [&](QQuickItem* in, int atLeast, const char* where) {
        const QList<QQuickItem*> found = guestTexts(guestTexts, in);
        // The lower bound matters: with no text found, the loop below would check nothing and
        // pass.
        EXPECT_GE(found.size(), atLeast) << where;
        for (QQuickItem* text : found)
            EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText)) << where << ": " << text->property("text").toString().toStdString();
    };
    // The thread's title and preview, the reported row, the room's message and a guest table's name.
    expectPlain(page, 5, "page");

    model->openChat(page, five, QStringLiteral("5"));
    settle([&] { return ui.openDialogs().size() == 1; });
    // The dialog is not below the page in the item tree, so its own content item is searched.
    expectPlain(ui.openDialogs().front()->property("contentItem").value<QQuickItem*>(), 1, "chat");
    QMetaObject::invokeMethod(ui.openDialogs().front(), "close");
    settle([&] { return ui.openDialogs().empty(); });

    model->openCelebrate(page);
    settle([&] { return ui.openDialogs().size() == 1 && ui.control("table"); });
    QObject* tables = ui.control("table");
    // The drop-down is opened after both tables have arrived, so that the nickname is among the
    // entries drawn.
    settle([&] { return tables->property("count").toInt() == 2; });
    auto* popup = tables->property("popup").value<QObject*>();
    QMetaObject::invokeMethod(popup, "open");
    settle([&] { return popup->property("opened").toBool(); });
    expectPlain(popup->property("contentItem").value<QQuickItem*>(), 1, "celebrate");
    // The popup is closed ahead of the dialog it belongs to.
    QMetaObject::invokeMethod(popup, "close");
    QMetaObject::invokeMethod(ui.openDialogs().front(), "close");
    settle([&] { return ui.openDialogs().empty(); });

    // The settings tab: the waiter sees the values but turns nothing; an empty list shows its hint.
    QQuickItem* settings = ui.show("import Ostrel.Social", "SettingsTab { width: 1280; height: 800; model: SocialPageModel {} }");
    QQuickItem* words = item(settings, "blockedWords");
    // The tab has its own page model, which loads anew, so the words panel is awaited and not
    // expected at once.
    settle([&] { return words && words->isVisible(); });
    EXPECT_FALSE(words->isEnabled());
    EXPECT_EQ(item(settings, "blockedWordsText")->property("text").toString(),
              QStringLiteral("Common swear words are hidden, but no filter catches them all. Add your own here."));
    // The waiter cannot edit the list, so it is changed in the store. The other settings are read
    // first and saved back unchanged.
    RestaurantSettings stored = test::runTask(host.core().settings.restaurant());
    stored.blockedWords = {QStringLiteral("beer"), QStringLiteral("wine")};
    test::runTask(host.core().settings.saveRestaurant(stored));
    settle([&] { return item(settings, "blockedWordsText")->property("text").toString() == u"beer, wine"; });
}

// Focus is lost when a list destroys the item that has it. The test puts the focus on a chat
// button, changes rows and ticks the clock, then checks that the button and its row are still the
// same objects.
TEST_F(SocialScreens, TheKeyboardFocusInARowOutlivesChangesOfThatRowTheOthersAndTheClock)
{
    test::runTask(host.core().social.setSession(five, QStringLiteral("Ana")));
    test::runTask(host.core().social.setSession(six, std::nullopt));
    test::DialogWindow ui;
    QQuickItem* page = ui.show("import Ostrel.Social", "CommunityScreen { width: 1280; height: 800 }");
    auto* model = page->property("model").value<SocialPageModel*>();
    // The button must exist as an item, not just as a model row, before Tab can reach it.
    settle([&] { return model->guests()->count() == 2 && item(page, "chat"); });
    test::processEvents();

    // By keys, to a table's chat button.
    QPointer<QQuickItem> focused;
    // The limit of 80 ends the search if no chat button takes the focus; the loop stops at the
    // first one that does.
    for (int tab = 0; tab < 80 && !focused; ++tab) {
        QTest::keyClick(ui.window.get(), Qt::Key_Tab);
        QQuickItem* at = ui.window->activeFocusItem();
        if (at && at->objectName() == u"chat")
            focused = at;
    }
    ASSERT_TRUE(focused) << "no chat button took the focus by Tab";
    // Guarded pointers turn null when their item is destroyed, which is how the final check can
    // tell a kept row from a rebuilt one.
    QPointer<QQuickItem> row = focused.data();
    // Goes up from the button to the first ancestor with a "muted" property, which is the row
    // itself. An item without that property gives an invalid value.
    while (row && !row->property("muted").isValid())
        row = row->parentItem();
    ASSERT_TRUE(row);
    const qint64 table = row->property("key").toLongLong();
    // Tab decides which table has the focus, so the other one is worked out from it and not fixed
    // in advance.
    const qint64 other = table == five ? six : five;

    // The other table changes first, then the focused one, then the clock, so each kind of change
    // has had its chance to replace the row.
    test::runTask(host.core().social.send(other, std::nullopt, QStringLiteral("Cheers"), QString()));
    host.core().social.setMuted(other, true);
    test::runTask(host.core().social.sendToStaff(table, QStringLiteral("Water, please"), QString()));
    host.core().social.setMuted(table, true);
    Q_EMIT host.clockChanged();
    KeyedRows* guests = model->guests();
    settle([&] {
        // The row is looked up by its key on every poll, because its position could change.
        return guests->value(guests->rowOf(QString::number(table)), "muted").toBool()
               && model->publicMessages()->count() == 1 && model->threads()->count() == 1;
    });
    test::processEvents();
    ASSERT_TRUE(focused && row) << "the row was made again";
    // The same item shows the new value, so it was updated in place and not kept with old data.
    EXPECT_TRUE(row->property("muted").toBool());
    EXPECT_EQ(ui.window->activeFocusItem(), focused.data());
    // The item still belongs to the same table, so the focus was not saved by giving the row to
    // another guest.
    EXPECT_EQ(row->property("key").toLongLong(), table);
}

// Fills the page with one of each thing it can show, waits until the host's live data has it, and
// then takes the pictures.
TEST_F(SocialScreens, EveryScreenInEveryStaffLanguageLightAndDark)
{
    HostCore& core = host.core();
    const std::int64_t seven = test::runTask(core.floor.addTable(QStringLiteral("7"), FloorService::kDefaultSeats, true, test::ownerId(core)));
    test::runTask(core.social.setSession(five, QStringLiteral("Ana")));
    test::runTask(core.social.setSession(six, std::nullopt));
    test::runTask(core.social.setSession(seven, QStringLiteral("Bold Birthday Crew")));
    test::runTask(core.social.sendToStaff(five, QStringLiteral("Could we get a high chair, please?"), QString()));
    // A message can be a sticker alone; the text is then empty.
    test::runTask(core.social.sendToStaff(five, QString(), QStringLiteral("thanks")));
    test::runTask(core.social.sendToStaff(six, QStringLiteral("Is the soup vegan?"), QString()));
    test::runTask(core.social.replyFromStaff(six, QStringLiteral("Yes, it is."), std::nullopt));
    test::runTask(core.social.send(seven, std::nullopt, QStringLiteral("Happy birthday Saraa! 🎉"), QString()));
    test::runTask(core.social.send(five, std::nullopt, QString(), QStringLiteral("cake")));
    // Markup and an unbroken run of 90 letters put the escaping and the wrapping into the pictures
    // as well.
    test::runTask(core.social.send(six, std::nullopt, QStringLiteral("<b>bold</b> <img src=x> ") + QString(90, u'W'), QString()));
    test::runTask(core.social.postToEveryone(QStringLiteral("Live music starts at eight."), std::nullopt));
    // Sent to table 5 and not to the room, so the reported row names a table as its target.
    const ChatMessage rude = test::runTask(core.social.send(seven, five, QStringLiteral("You are too loud"), QString()));
    test::runTask(core.social.report(five, rude.id));
    core.social.setMuted(seven, true);
    // The lambda is called on the spot: the settings are read to the end and changed before the
    // save begins, and the save itself is waited for on its own below.
    auto blocking = core.settings.saveRestaurant([&] {
        RestaurantSettings s = test::runTask(core.settings.restaurant());
        s.blockedWords = {QStringLiteral("beer"), QStringLiteral("Red Wine")};
        return s;
    }());
    test::runTask(std::move(blocking));
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    // The pictures must not be taken of a half-filled page. Each source is tested for a first
    // value before its content, since there is nothing to read until one has arrived.
    ASSERT_TRUE(test::runUntil([&] {
        const auto& reported = host.reportedChat().current();
        const auto& presence = host.presence().current();
        return reported && reported->size() == 1 && presence
               && std::ranges::any_of(*presence, [](const TablePresence& p) { return p.muted; })
               && host.restaurant().current() && host.restaurant().current()->blockedWords.size() == 2;
    }));

    test::shootScreen("Ostrel.Social.CommunityScreen", "SocialPage", StaffLanguages::all(), {1280, 800});
    // The narrow layout is shot in one language, as a check of the arrangement more than of the
    // texts.
    test::shootScreen("Ostrel.Social.CommunityScreen", "SocialPage-narrow", {"en"}, {900, 1000});
    test::shootScreen("Ostrel.Social.SettingsTab", "SocialSettings", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Social.StaffChatDialog", "StaffChatDialog", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Social.CelebrateDialog", "CelebrateDialog", StaffLanguages::all(), {1280, 800});
}

} // namespace
} // namespace ostrel
