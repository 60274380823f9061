/*
 * Checks the JSON forms and small rules of chat messages, gifts and the social state of the
 * tables. Messages and the social state are only written, while gift requests are read as well and
 * pass their nested order line through the same rules as a normal order. Exact dumps fix the key
 * order and show which unset members appear as null, as an empty text or as an empty list.
 */
#include "core/models/social.h"
#include "support/english_text.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using test::en;

TEST(ChatMessage, IsPublicOnlyForMessagesToEveryone)
{
    // A message is public only with no target table and no staff flag; either one alone is enough
    // to make it non-public.
    struct Case {
        std::optional<std::int64_t> toTableId;
        bool staff;
        bool expected;
    } cases[] = {
        {std::nullopt, false, true},
        {4, false, false},
        {std::nullopt, true, false},
        {4, true, false},
    };
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    for (const auto& c : cases)
        EXPECT_EQ((ChatMessage{.toTableId = c.toTableId, .staff = c.staff}.isPublic()), c.expected);
}

TEST(ChatMessage, ToJson)
{
    // Sets fromStaff but not staff, so the dump shows that the two flags are written separately.
    // The missing target gives null for both toTableId and toLabel.
    const ChatMessage m{
        .id = 9,
        .fromTableId = 3,
        .fromLabel = QStringLiteral("A3"),
        .text = QStringLiteral("Сайн уу"),
        .createdAt = fromMs(1'700'000'000'999),
        .fromStaff = true,
        .sticker = QStringLiteral("wave"),
        .seen = true,
    };
    EXPECT_EQ(m.toJson().dump(),
              R"({"id":9,"fromTableId":3,"fromLabel":"A3","fromNickname":"","toTableId":null,"toLabel":null,)"
              R"("text":"Сайн уу","createdAt":1700000000999,"reported":false,"staff":false,"fromStaff":true,)"
              R"("sticker":"wave","seen":true})");
}

TEST(GiftStatus, Names)
{
    // Names are tested both ways, as a status that can't be read back from its own name would be
    // lost.
    const std::pair<GiftStatus, const char*> rows[] = {
        {GiftStatus::pending, "pending"}, {GiftStatus::accepted, "accepted"}, {GiftStatus::declined, "declined"},
        {GiftStatus::expired, "expired"}, {GiftStatus::failed, "failed"},
    };
    for (const auto& [status, name] : rows) {
        EXPECT_EQ(giftStatusName(status), QLatin1String(name));
        EXPECT_EQ(giftStatusFromName(QLatin1String(name)), status);
    }
    EXPECT_FALSE(giftStatusFromName(u"Accepted"));
}

TEST(Gift, ToJson)
{
    // Not const, because option names are added after the first dump to compare an empty list with
    // a filled one.
    Gift gift{
        .id = QStringLiteral("g1"),
        .fromTableId = 3,
        .fromLabel = QStringLiteral("A3"),
        .fromNickname = QStringLiteral("Bold"),
        .toTableId = 7,
        .toLabel = QStringLiteral("?"),
        .itemName = LText::single(en, QStringLiteral("Cake")),
        .qty = 2,
        .total = 3000,
        .status = GiftStatus::declined,
        .createdAt = fromMs(5),
    };
    EXPECT_EQ(gift.toJson().dump(),
              R"({"id":"g1","fromTableId":3,"fromLabel":"A3","fromNickname":"Bold","toTableId":7,"toLabel":"?",)"
              R"("itemName":{"en":"Cake"},"optionNames":[],"qty":2,"total":3000,"message":"","status":"declined",)"
              R"("createdAt":5})");

    // Options are written in list order, each as its own language map.
    gift.optionNames = {LText::single(en, QStringLiteral("Candle")), LText::single(en, QStringLiteral("Cream"))};
    EXPECT_EQ(gift.toJson()["optionNames"].dump(), R"([{"en":"Candle"},{"en":"Cream"}])");
}

TEST(GiftRequest, FromJson)
{
    // The short line gets its defaults from the line's own reader, which is why optionIds and note
    // appear in the output though the input had neither.
    const auto request = GiftRequest::fromJson(Json::parse(R"({"id":"g1","toTableId":7,"line":{"itemId":5,"qty":1}})"));
    EXPECT_EQ(request.message, QString());
    EXPECT_EQ(request.toJson().dump(),
              R"({"id":"g1","toTableId":7,"line":{"itemId":5,"qty":1,"optionIds":[],"note":""},"message":""})");

    const char* full = R"({"id":"g2","toTableId":7,"line":{"itemId":5,"qty":2,"optionIds":[3],"note":"","price":900},)"
                       R"("message":"Enjoy"})";
    EXPECT_EQ(GiftRequest::fromJson(Json::parse(full)).toJson().dump(), full);

    // The line is required here and must be an object, whereas an order request without lines is
    // accepted. An error inside it, such as the text "3" as an option id, refuses the whole gift.
    for (const char* refused : {
             R"({"id":"g1","toTableId":7})",
             R"({"id":"g1","toTableId":7,"line":null})",
             R"({"id":"g1","toTableId":7,"line":"cake"})",
             R"({"id":"g1","toTableId":7,"line":{"itemId":5,"qty":1,"optionIds":["3"]}})",
             R"({"toTableId":7,"line":{"itemId":5,"qty":1}})",
             R"({"id":"g1","toTableId":"7","line":{"itemId":5,"qty":1}})",
             R"({"id":"g1","toTableId":7,"line":{"itemId":5,"qty":1},"message":1})",
         })
        EXPECT_THROW((void)GiftRequest::fromJson(Json::parse(refused)), JsonFormatError) << refused;
}

TEST(SocialState, ToJsonEndsWithTheStickerTable)
{
    // privateChatEnabled is left unset and must come out false, even though the state's other chat
    // and gift flags are on.
    const SocialState state{
        .tables = {{.tableId = 3, .label = QStringLiteral("A3"), .active = true, .nickname = QStringLiteral("Bold")}},
        .chatEnabled = true,
        .giftsEnabled = true,
        .muted = true,
        .blocked = {4, 9},
    };
    const Json json = state.toJson();
    std::string keys;
    for (const auto& [key, value] : json.items())
        keys += key + ",";
    EXPECT_EQ(keys, "tables,chatEnabled,privateChatEnabled,giftsEnabled,staffChatEnabled,songsEnabled,muted,blocked,"
                    "stickers,");
    // The table's own muted flag stays false while the state's is true; they are separate values.
    EXPECT_EQ(json["tables"].dump(), R"([{"tableId":3,"label":"A3","active":true,"nickname":"Bold","muted":false}])");
    EXPECT_EQ(json["blocked"].dump(), "[4,9]");
    EXPECT_EQ(json["privateChatEnabled"], false);

    const Json& stickerJson = json["stickers"];
    // A wrong size stops the test here, before the first and last entries are looked at; stepping
    // back from the end needs a table that isn't empty.
    ASSERT_EQ(stickerJson.size(), 16u);
    EXPECT_EQ(stickerJson.begin().key(), "cheers");
    EXPECT_EQ(stickerJson.begin().value(), "🍻");
    EXPECT_EQ((--stickerJson.end()).key(), "thanks");
    // Compared by code point, since the heart is two of them: the sign itself and an invisible
    // selector that asks for emoji style. Losing the second would be hard to see in a plain string
    // comparison.
    EXPECT_EQ(fromUtf8(stickerJson["heart"].get<std::string>()).toUcs4(), (QList<uint>{0x2764, 0xFE0F}));
    EXPECT_EQ(fromUtf8(stickerJson["hundred"].get<std::string>()).toUcs4(), QList<uint>{0x1F4AF});
}

} // namespace
} // namespace ostrel
