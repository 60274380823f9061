// Admitting phones by their table's code, their opening frames, one client per phone id, the JSON reads.
#include "core/async/task.h"
#include "protocol_fixture.h"

#include "shared/strings/guest_strings.h"

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;

class GuestAdmissionTest : public test::ProtocolFixture {};

TEST_F(GuestAdmissionTest, IdentifiesThePhoneAndItsTableByTheQuery)
{
    const QString code = codeOf(table1);
    const struct {
        QString query;
        bool admitted;
        QString phoneId;  // "random" for a new id in place of the phone's own
        QString meId;     // "phone" for the phone id
    } cases[] = {
        {"", false, "", ""},
        {"table=zzzzzzzzzz", false, "", ""},
        {"guest=abcdefgh", false, "", ""},
        {"table=" + code + "&guest=abcdefgh", true, "guest:abcdefgh", "phone"},
        {"table=" + code + "&guest=abcdefg", true, "random", "phone"},
        {"table=" + code + "&guest=abc.defgh", true, "random", "phone"},
        {"table=" + code, true, "random", "phone"},
        {"table=" + code + "&guest=" + QString(64, 'x'), true, "guest:" + QString(64, 'x'), "phone"},
        {"table=" + code + "&guest=" + QString(65, 'x'), true, "random", "phone"},
        {"table=" + code + "&guest=abcdefgh&me=Me_-1234", true, "guest:abcdefgh", "guest:Me_-1234"},
        {"table=" + code + "&guest=abcdefgh&me=short", true, "guest:abcdefgh", "phone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        const auto caller = identify(c.query);
        ASSERT_EQ(caller.has_value(), c.admitted);
        if (!caller)
            continue;
        EXPECT_EQ(caller->tableId, table1);
        if (c.phoneId == "random") {
            EXPECT_TRUE(caller->phoneId.startsWith("guest:"));
            EXPECT_EQ(caller->phoneId.size(), 6 + 36);
        } else {
            EXPECT_EQ(caller->phoneId, c.phoneId);
        }
        EXPECT_EQ(caller->meId, c.meId == "phone" ? caller->phoneId : c.meId);
    }
}

TEST_F(GuestAdmissionTest, TheCodeOfAnArchivedTableAdmitsNobody)
{
    const QString code = codeOf(table1);
    runTask(core->floor.archiveTable(table1));
    EXPECT_FALSE(identify("table=" + code));
    for (const char* path : {"/api/menu", "/api/songs"}) {
        const auto reply = runTask(protocol->get(path, QUrlQuery("table=" + code)));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 401);
        EXPECT_EQ(*reply->body, R"({"code":"unauthorized","message":"This QR code is not valid any more. Please ask the staff."})");
    }
}

TEST_F(GuestAdmissionTest, APhoneGetsItsOpeningFramesInOrder)
{
    auto link = std::make_shared<test::MemoryPhoneLink>();
    runTask(protocol->connect(*identify("table=" + codeOf(table1) + "&guest=abcdefgh"), link));
    EXPECT_EQ(link->types(), QStringList({"welcome", "table.state", "social.state", "social.sync", "songs.state", "trivia.state"}));
    const Json welcome = link->frames().front();
    std::vector<std::string> keys;
    for (const auto& [key, value] : welcome.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"v", "type", "id", "ts", "payload"}));
    EXPECT_EQ(welcome["v"], 1);
    const std::int64_t version = runTask(core->settings.menuVersion());
    EXPECT_EQ(welcome["payload"].dump(), Json({{"menuVersion", version}, {"tableId", table1}}).dump());
    EXPECT_EQ(link->framesOf("table.state").front()["payload"]["table"]["id"], table1);
    EXPECT_EQ(link->framesOf("social.sync").front()["payload"].dump(), R"({"messages":[],"gifts":[]})");
    EXPECT_EQ(link->framesOf("songs.state").front()["payload"].dump(), R"({"songs":[],"library":false})");
    EXPECT_EQ(protocol->connectedPhones(), std::vector<QString>{"guest:abcdefgh"});
}

TEST_F(GuestAdmissionTest, WithoutATableStateThePhoneStillGetsEveryOtherOpeningFrame)
{
    auto link = std::make_shared<test::MemoryPhoneLink>();
    runTask(protocol->connect(GuestCaller{"guest:abcdefgh", 9999, "guest:abcdefgh"}, link));
    EXPECT_EQ(link->types(), QStringList({"welcome", "social.state", "social.sync", "songs.state", "trivia.state"}));
}

TEST_F(GuestAdmissionTest, ASecondConnectionOfAPhoneIdReplacesTheFirst)
{
    auto first = phoneAt(table1, "samephone");
    auto second = phoneAt(table1, "samephone");
    EXPECT_TRUE(first->closed);
    EXPECT_FALSE(second->closed);
    EXPECT_EQ(protocol->connectedPhones(), std::vector<QString>{"guest:samephone"});
    // The first one's end left the second registered and recorded as connected.
    EXPECT_EQ(ask(*second, "cart.state", {{"dishes", 2}})["ref"].is_string(), true);
    EXPECT_EQ(core->phones.choosingAt({table1}), 1);
    // A phone without its own id never replaces another.
    phoneAt(table1);
    phoneAt(table1);
    EXPECT_EQ(protocol->connectedPhones().size(), 3u);

    second->drop();
    runUntil([&] { return protocol->connectedPhones().size() == 2; });
    EXPECT_EQ(core->phones.choosingAt({table1}), 0);
}

TEST_F(GuestAdmissionTest, StopClosesEveryLinkAndKeepsTheRateMemory)
{
    auto a = phoneAt(table1, "phone-aaa");
    auto b = phoneAt(table2, "phone-bbb");
    for (int i = 0; i < 20; ++i)
        ask(*a, "nothing");
    runTask(protocol->stop());
    EXPECT_TRUE(a->closed);
    EXPECT_TRUE(b->closed);
    EXPECT_TRUE(protocol->connectedPhones().empty());
    EXPECT_FALSE(protocol->started());

    // The table's bucket kept the 20 tokens spent before the stop.
    runTask(protocol->start());
    std::vector<std::shared_ptr<test::MemoryPhoneLink>> phones;
    int tooFast = 0;
    for (int p = 0; p < 3; ++p) {
        phones.push_back(phoneAt(table1));
        for (int i = 0; i < 20; ++i)
            tooFast += ask(*phones.back(), "nothing")["code"] == "too_fast";
    }
    EXPECT_EQ(tooFast, 20);
}

TEST_F(GuestAdmissionTest, StopWaitsForAPhoneStillGettingItsOpeningFrames)
{
    auto link = std::make_shared<test::MemoryPhoneLink>();
    // Nobody awaits the welcome, as with a socket that just opened; the protocol goes away
    // right after its stop, while the welcome was still reading.
    spawn(protocol->connect(*identify("table=" + codeOf(table1)), link));
    runTask(protocol->stop());
    protocol.reset();
    test::processEvents();
    EXPECT_TRUE(link->closed);
}

TEST_F(GuestAdmissionTest, ReadsTheMenuOfTheTablesFloorAndTheSongs)
{
    const QUrlQuery query("table=" + codeOf(table1));
    const auto menu = runTask(protocol->get("/api/menu", query));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->status, 200);
    EXPECT_EQ(*menu->body, *runTask(core->menu.menuJson(runTask(core->floorPlan.floorOfTable(table1)))));
    EXPECT_NE(menu->body->find("Dumplings"), std::string::npos);

    EXPECT_EQ(*runTask(protocol->get("/api/songs", query))->body, R"({"songs":[]})");
    RestaurantSettings restaurant = runTask(core->settings.restaurant());
    restaurant.songRequestsEnabled = false;
    runTask(core->settings.saveRestaurant(restaurant));
    EXPECT_EQ(*runTask(protocol->get("/api/songs", query))->body, R"({"songs":[]})");

    EXPECT_FALSE(runTask(protocol->get("/api/strings", query)));
    EXPECT_EQ(runTask(protocol->get("/api/menu", QUrlQuery()))->status, 401);

    // The kept code and floor of each table follow a move to another floor.
    const std::int64_t terrace = runTask(core->floorPlan.addFloor("Terrace"));
    runTask(core->floorPlan.moveTableToFloor(table1, terrace));
    const auto moved = runTask(protocol->get("/api/menu", query));
    EXPECT_EQ(*moved->body, *runTask(core->menu.menuJson(terrace)));
    EXPECT_NE(*moved->body, *menu->body);
}

TEST_F(GuestAdmissionTest, GuestTextsListTheLanguagesTheStringsAndTheProduct)
{
    const Json texts = GuestProtocol::guestTexts();
    std::vector<std::string> keys;
    for (const auto& [key, value] : texts.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"languages", "strings", "product"}));
    std::vector<std::string> codes;
    for (const Json& l : texts["languages"])
        codes.push_back(l["code"]);
    EXPECT_EQ(codes, (std::vector<std::string>{"mn", "en", "ru", "zh", "ko", "ja", "de", "es", "it"}));
    EXPECT_EQ(texts["strings"], guestStrings().toJson());
    EXPECT_EQ(texts["product"], "Ostrel");
}

} // namespace
} // namespace ostrel
