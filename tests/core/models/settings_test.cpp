/*
 * Checks how restaurant settings travel between the struct and JSON, and how money rules follow
 * from the currency fields. The defaults are held against one fixed JSON text, and a second set
 * that differs from them in each member goes out and back again. Reading fills absent or null
 * members, keeps unusual values as they are and throws JsonFormatError on a wrong kind. The money
 * step is worked out from the currency and only written, so a stored one has no effect.
 */
#include "core/models/settings.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Changing a default, adding a member or moving a key in the output means changing this text too.
// The moneyStep of 100 is not a stored member but the result for MNT.
const std::string kDefaultsJson =
    R"({"name":"Restaurant","currencySymbol":"₮","currencyCode":"MNT","currencyDecimals":0,)"
    R"("currencySymbolFirst":false,"moneyStep":100,"languages":["mn","en"],"defaultLanguage":"mn",)"
    R"("logoImageId":null,"paymentQrImageId":null,"paymentQrNote":"","chatEnabled":true,)"
    R"("privateChatEnabled":true,"giftsEnabled":true,"blockedWords":[],)"
    R"("freeRequests":["water","napkins","utensils","plate","chopsticks","straw","ice","cleaning","baby_chair","other"],)"
    R"("tipsEnabled":false,"tipPresets":[5,10,15],"orderingPaused":false,"orderingPausedMessage":"",)"
    R"("staffChatEnabled":true,"celebrationsEnabled":true,"songRequestsEnabled":false,"billFooter":""})";

// Each member set here differs from its default. A member forgotten by toJson or fromJson would
// come back as the default and break the round trip, so a new setting needs a line here with a
// value other than its default.
RestaurantSettings cafe()
{
    RestaurantSettings s;
    s.name = QStringLiteral("Café Ostrel");
    s.currencySymbol = QStringLiteral("$");
    s.currencyCode = QStringLiteral("USD");
    s.currencyDecimals = 2;
    s.currencySymbolFirst = true;
    s.languages = {QStringLiteral("en"), QStringLiteral("ko")};
    s.defaultLanguage = QStringLiteral("en");
    s.logoImageId = QStringLiteral("logo-1");
    s.paymentQrImageId = QStringLiteral("qr-7");
    s.paymentQrNote = QStringLiteral("Scan to pay");
    s.chatEnabled = false;
    s.privateChatEnabled = false;
    s.giftsEnabled = false;
    s.blockedWords = {QStringLiteral("spam")};
    s.freeRequests = {QStringLiteral("water")};
    s.tipsEnabled = true;
    s.tipPresets = {8, 12};
    s.orderingPaused = true;
    s.orderingPausedMessage = QStringLiteral("Back at 6");
    s.staffChatEnabled = false;
    s.celebrationsEnabled = false;
    s.songRequestsEnabled = true;
    s.billFooter = QStringLiteral("Thank you");
    return s;
}

TEST(RestaurantSettings, EmptyObjectAndNullsGiveTheDefaults)
{
    EXPECT_EQ(RestaurantSettings::fromJson(Json::object()), RestaurantSettings{});
    EXPECT_EQ(dumpJson(RestaurantSettings{}.toJson()), kDefaultsJson);

    // Every member null, as an older or hand-edited row may hold.
    Json nulls = RestaurantSettings{}.toJson();
    // The loop writes through a reference into the object itself, so the keys stay and only their
    // values turn null.
    for (auto& [key, value] : nulls.items())
        value = nullptr;
    EXPECT_EQ(RestaurantSettings::fromJson(nulls), RestaurantSettings{});
}

TEST(RestaurantSettings, WritesEveryMemberInOrderAndReadsItBack)
{
    const RestaurantSettings s = cafe();
    const Json json = s.toJson();
    EXPECT_EQ(dumpJson(json),
              R"({"name":"Café Ostrel","currencySymbol":"$","currencyCode":"USD","currencyDecimals":2,)"
              R"("currencySymbolFirst":true,"moneyStep":10,"languages":["en","ko"],"defaultLanguage":"en",)"
              R"("logoImageId":"logo-1","paymentQrImageId":"qr-7","paymentQrNote":"Scan to pay",)"
              R"("chatEnabled":false,"privateChatEnabled":false,"giftsEnabled":false,"blockedWords":["spam"],)"
              R"("freeRequests":["water"],"tipsEnabled":true,"tipPresets":[8,12],"orderingPaused":true,)"
              R"("orderingPausedMessage":"Back at 6","staffChatEnabled":false,"celebrationsEnabled":false,)"
              R"("songRequestsEnabled":true,"billFooter":"Thank you"})");
    // Reads back twice: once from the object in memory, then through text, which also covers the
    // accented name and the parser.
    EXPECT_EQ(RestaurantSettings::fromJson(json), s);
    EXPECT_EQ(RestaurantSettings::fromJson(parseJson(dumpJson(json))), s);
}

TEST(RestaurantSettings, ReadsWithoutRepairing)
{
    // Unknown keys, "moneyStep" among them, are ignored; odd values stay as stored.
    const auto s = RestaurantSettings::fromJson(parseJson(
        R"({"moneyStep":"x","extra":[1],"languages":[],"defaultLanguage":"fr","currencyCode":"XYZ",)"
        R"("currencyDecimals":3.0,"tipPresets":[],"freeRequests":[]})"));
    // An empty list was given and stays empty; the default languages come in only when the key is
    // absent or null. The default language may likewise be one that the list doesn't hold.
    EXPECT_TRUE(s.languages.isEmpty());
    EXPECT_EQ(s.defaultLanguage, QStringLiteral("fr"));
    EXPECT_EQ(s.currencyCode, QStringLiteral("XYZ"));
    EXPECT_EQ(s.currencyDecimals, 3);
    // Four is the highest number of decimals accepted; five is among the refused values below.
    EXPECT_EQ(RestaurantSettings::fromJson(parseJson(R"({"currencyDecimals":4})")).currencyDecimals, 4);
    EXPECT_TRUE(s.tipPresets.empty());
    EXPECT_TRUE(s.freeRequests.isEmpty());
}

TEST(RestaurantSettings, ValueOfTheWrongKindFailsTheRead)
{
    // Decimals fail for several reasons: a fraction, text, a number too big for an int
    // (10000000000), and integers outside 0 to 4. The value 2147483647 fits an int, so only the
    // range check can stop it. Flags take neither 0 nor "true", and a list fails if a single entry
    // has the wrong kind.
    const char* cases[] = {
        R"({"name":5})",
        R"({"currencySymbol":false})",
        R"({"currencyDecimals":2.5})",
        R"({"currencyDecimals":"2"})",
        R"({"currencyDecimals":10000000000})",
        R"({"currencyDecimals":2147483647})",
        R"({"currencyDecimals":5})",
        R"({"currencyDecimals":-1})",
        R"({"currencySymbolFirst":0})",
        R"({"chatEnabled":"true"})",
        R"({"languages":"mn"})",
        R"({"languages":["mn",1]})",
        R"({"blockedWords":[null]})",
        R"({"freeRequests":{"water":true}})",
        R"({"tipPresets":[5,7.5]})",
        R"({"tipPresets":["5"]})",
        R"({"logoImageId":3})",
        R"({"paymentQrImageId":[]})",
        R"({"billFooter":{}})",
        R"([])",
        R"("settings")",
    };
    for (const char* text : cases)
        EXPECT_THROW((void)RestaurantSettings::fromJson(parseJson(text)), JsonFormatError) << text;
}

TEST(RestaurantSettings, MoneyStepFollowsTheTableThenTheDecimals)
{
    // A known code ignores the decimals: KRW with 2 still gives 100. An unknown code gets 100
    // without decimals and 10 with them, so lower-case "usd" with 0 decimals falls through to 100.
    struct Case {
        const char* code;
        int decimals;
        std::int64_t step;
    } cases[] = {
        {"USD", 2, 10}, {"MNT", 0, 100}, {"IDR", 0, 1000}, {"KRW", 2, 100}, // the table wins over the decimals
        {"XYZ", 0, 100}, {"XYZ", 3, 10}, {"usd", 0, 100}, // codes match exactly
    };
    for (const auto& c : cases) {
        RestaurantSettings s;
        s.currencyCode = QString::fromLatin1(c.code);
        s.currencyDecimals = c.decimals;
        EXPECT_EQ(s.moneyStep(), c.step) << c.code << " " << c.decimals;
        // The written step must agree with the method, as it is derived again on each write.
        EXPECT_EQ(s.toJson()["moneyStep"], c.step) << c.code;
    }
}

TEST(RestaurantSettings, MoneyFormatComesFromTheCurrencyFields)
{
    // Amounts are whole numbers in the smallest unit: with two decimals 1050 becomes 10.50, with
    // none 123450 stays whole and only gets its group separator. The symbol's side follows
    // currencySymbolFirst.
    EXPECT_EQ(cafe().money()(1050).toStdString(), "$10.50");
    EXPECT_EQ(RestaurantSettings{}.money()(123450).toStdString(), "123,450₮");
}

} // namespace
} // namespace ostrel
