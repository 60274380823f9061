// The screens that show what phones wrote, over a real host whose phones wrote markup in every
// field they can: each screen shows the strings as they stand, and no picture named in them is
// fetched from the network.
#include "dialog_window.h"
#include "host/server/sockets/ws_client.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/root/text_items.h"

#include <QQuickItem>
#include <QTcpServer>

namespace ostrel {
namespace {

// Puts a real host and two phones on WebSockets, sends names, notes and messages full of markup,
// then opens five screens in turn and looks at their text items. SetUp opens a local TCP listener
// before the host starts, and dressed() and songWords() place their pictures on its port, so a
// screen that loaded one would raise connections. The strings must stand unchanged in visible
// items, items holding markup must be plain text, and the count must still be zero at the end.
class GuestMarkupScreens : public test::ScreenHostFixture {
protected:
    QTcpServer listener;
    int connections = 0;

    void SetUp() override
    {
        // Port 0 lets the system pick a free one. The listener must be up before dressed() or
        // songWords() runs, because both read serverPort().
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&listener, &QTcpServer::newConnection, [this] { ++connections; });
        start(screenHostOptions(dataDirectory()));
        // start() also returns when the host failed, so the phase is checked before a test uses
        // the core.
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    }

    // Text as a guest might dress it up: bold, a heading, an entity and a right-to-left mark,
    // with a picture on the listener where the field is long enough to hold one.
    [[nodiscard]] QString dressed(const char* word, bool roomy = true) const
    {
        const QString picture = QStringLiteral("<img src=\"http://127.0.0.1:%1/%2.png\">").arg(listener.serverPort()).arg(QLatin1String(word));
        // With roomy false only the bold word and the entity remain: 16 characters for "table".
        return QStringLiteral("<b>%1</b>&lt;").arg(QLatin1String(word))
               + (roomy ? QStringLiteral("<h1>%1</h1>").arg(QLatin1String(word)) + picture : QString());
    }

    [[nodiscard]] QString songWords(const char* word) const
    {
        // With a five-digit port the title comes to 52 characters, 12 for the bold word and 40 for
        // the picture, and the artist to 53, so both stay under 60.
        return QStringLiteral("<b>%1</b><img src=\"http://127.0.0.1:%2/s.png\">").arg(QLatin1String(word)).arg(listener.serverPort());
    }
};

TEST_F(GuestMarkupScreens, EveryScreenShowsWhatPhonesWroteAsItStandsAndFetchesNothing)
{
    HostCore& core = host.core();
    test::setUpRestaurant(core, 0);
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    RestaurantSettings settings = test::runTask(core.settings.restaurant());
    settings.songRequestsEnabled = true;
    test::runTask(core.settings.saveRestaurant(settings));

    // What came from outside the staff's hands: a table and a dish named from a file, and all a
    // phone may write.
    const QString tableName = dressed("table", false);
    const QString dishName = dressed("dish");
    const QString nickname = dressed("nick", false);
    const QString otherNickname = dressed("other", false);
    const QString guestName = dressed("guest", false);
    const QString orderNote = dressed("ordernote");
    const QString lineNote = dressed("linenote");
    const QString requestNote = dressed("ask");
    const QString staffChat = dressed("tostaff");
    const QString roomMessage = dressed("room");
    const QString giftMessage = dressed("gift");
    // A song's words stop at 60 characters: room for a picture, not for a heading too.
    const QString songTitle = songWords("title");
    const QString songArtist = songWords("artist");
    const std::optional<std::int64_t> owner = host.staffId();
    const std::int64_t five = test::runTask(core.floor.addTable(QStringLiteral("5"), FloorService::kDefaultSeats, true, owner));
    const std::int64_t named = test::runTask(core.floor.addTable(tableName, FloorService::kDefaultSeats, true, owner));
    const LText category = LText::single(QStringLiteral("en"), QStringLiteral("Mains"));
    const std::int64_t dish = test::runTask(core.menu.saveItem(
        {.categoryId = test::runTask(core.menu.saveCategory(category, {}, owner)), .name = LText::single(QStringLiteral("en"), dishName), .price = 9000},
        {}, owner));

    const quint16 port = *host.server()->boundPort();
    test::WsClient phone(port, test::phoneTarget(core, five));
    test::WsClient other(port, test::phoneTarget(core, named));
    ASSERT_TRUE(phone.open() && other.open());
    ASSERT_TRUE(phone.ask("session.state", {{"nickname", utf8(nickname)}}));
    ASSERT_TRUE(other.ask("session.state", {{"nickname", utf8(otherNickname)}}));
    // Returns nothing, as ASSERT_TRUE requires of the function it stands in, and stops before
    // reading a reply that never came.
    const auto expectDone = [](const std::optional<Envelope>& reply, const char* what) {
        ASSERT_TRUE(reply) << what;
        EXPECT_NE(reply->type, u"error") << what << ": " << reply->payload.dump();
    };
    // The two notes carry different words, so a screen that drops one of them cannot pass on the
    // other.
    const OrderRequest order{.id = QStringLiteral("o1"), .lines = {{.itemId = dish, .qty = 1, .note = lineNote}}, .note = orderNote};
    expectDone(phone.ask("order.submit", {{"order", order.toJson()}, {"name", utf8(guestName)}}), "order");
    expectDone(phone.ask("service.request", {{"type", "waiter"}, {"note", utf8(requestNote)}}), "request");
    expectDone(phone.ask("chat.staff", {{"text", utf8(staffChat)}}), "chat to staff");
    expectDone(other.ask("chat.send", {{"text", utf8(roomMessage)}}), "room message");
    const GiftRequest gift{.id = QStringLiteral("g1"), .toTableId = named, .line = {.itemId = dish, .qty = 1}, .message = giftMessage};
    const auto sent = phone.ask("gift.send", {{"gift", gift.toJson()}});
    expectDone(sent, "gift");
    // The gift's id is known only from the reply to gift.send, and the phone at the receiving
    // table gives the answer.
    expectDone(other.ask("gift.respond", {{"giftId", sent->payload["gift"].value("id", std::string())}, {"accept", true}}), "gift answer");
    expectDone(phone.ask("song.request", {{"title", utf8(songTitle)}, {"artist", utf8(songArtist)}}), "song");

    const struct {
        const char* screen;
        QByteArray imports;
        QByteArray qml;
        QStringList shows;
    } screens[] = {
        {"the Orders board", "import Ostrel.Orders", "OrdersScreen { width: 1280; height: 800 }",
         {tableName, dishName, guestName, orderNote, lineNote, giftMessage}},
        {"the table detail and its bill", "import Ostrel.Table",
         "TableDetail { width: 1280; height: 800; tableId: " + QByteArray::number(qint64(five)) + " }",
         {dishName, guestName, orderNote, lineNote, requestNote}},
        {"the Needs attention list", "import Ostrel.Tables", "TablesPage { width: 1280; height: 800 }", {tableName, requestNote}},
        {"the Social page's messages", "import Ostrel.Social", "CommunityScreen { width: 1280; height: 800 }",
         {tableName, nickname, otherNickname, staffChat, roomMessage}},
        {"the music queue", "import Ostrel.Social", "MusicTab { width: 1280; height: 800; model: SocialPageModel {} }",
         {songTitle, songArtist}},
    };
    test::DialogWindow ui;
    for (const auto& s : screens) {
        QQuickItem* page = ui.show(s.imports, s.qml);
        ASSERT_TRUE(page) << s.screen;
        // Searches the page anew on each call, because items appear as the data arrives. A label
        // may add words around the string, but a hidden item does not count.
        const auto shown = [&](const QString& raw) {
            const QList<QQuickItem*> all = test::textItems(page);
            return std::ranges::any_of(all, [&](QQuickItem* t) { return t->isVisible() && t->property("text").toString().contains(raw); });
        };
        EXPECT_TRUE(test::runUntil([&] { return std::ranges::all_of(s.shows, shown); })) << s.screen;
        // Checked again one by one so that a failure names the string, not just the screen.
        for (const QString& raw : s.shows)
            EXPECT_TRUE(shown(raw)) << s.screen << " shows " << raw.toStdString();
        // Finding the raw string is not enough: a Text item's text property gives back its source
        // even when it is drawn as rich text. Hidden items are checked here too, and a label of
        // the program's own that holds a tag would also fail.
        for (QQuickItem* text : test::textItems(page)) {
            const QString value = text->property("text").toString();
            if (value.contains(u'<') || value.contains(u'\u200F')) {
                EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText)) << s.screen << ": " << value.toStdString();
            }
        }
        delete page;
    }
    // The condition never holds, so the event loop runs for the whole 300 ms and a connection made
    // late is still counted.
    test::runUntil([] { return false; }, std::chrono::milliseconds(300));
    // Counts connections, not requests, so even a fetch that never got an answer would show.
    EXPECT_EQ(connections, 0);
}

} // namespace
} // namespace ostrel
