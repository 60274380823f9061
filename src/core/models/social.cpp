/*
 * Turns the chat, gift and table-presence records into JSON, and reads a gift request back from
 * it. Each toJson writes its own fields and calls toJson of the records inside it, so a
 * SocialState carries its tables along. Gift statuses cross the boundary as words, both ways
 * through one name table. The fixed sticker list is held here too, and SocialState copies it into
 * its output.
 */
#include "core/models/social.h"

#include "core/enum_names.h"

namespace ostrel {

namespace {

// The words stand in the order in which GiftStatus declares its values, and the count is spelled
// out, so a new status means changing the enum, this list and the 5 together. Gifts are stored by
// these words, so rewording one also affects gifts already stored.
constexpr EnumNames<GiftStatus, 5> kGiftStatusNames({
    "pending", "accepted", "declined", "expired", "failed",
});

} // namespace

// The receiver's table and label go through the helpers for optional values, because a public
// message and a staff thread have none. isPublic is not written; a reader can work it out from
// toTableId and staff.
Json ChatMessage::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["fromTableId"] = fromTableId;
    out["fromLabel"] = utf8(fromLabel);
    out["fromNickname"] = utf8(fromNickname);
    out["toTableId"] = integerJson(toTableId);
    out["toLabel"] = textJson(toLabel);
    out["text"] = utf8(text);
    out["createdAt"] = msJson(createdAt);
    out["reported"] = reported;
    out["staff"] = staff;
    out["fromStaff"] = fromStaff;
    out["sticker"] = utf8(sticker);
    out["seen"] = seen;
    return out;
}

QString giftStatusName(GiftStatus status)
{
    return kGiftStatusNames.name(status);
}

// The result is optional because the text need not be one of the five status words.
std::optional<GiftStatus> giftStatusFromName(QAnyStringView name)
{
    return kGiftStatusNames.fromName(name);
}

// The total is written as stored, not worked out again from qty, so later price changes do not
// alter it. The status goes out as the word that giftStatusFromName reads.
Json Gift::toJson() const
{
    Json out = Json::object();
    out["id"] = utf8(id);
    out["fromTableId"] = fromTableId;
    out["fromLabel"] = utf8(fromLabel);
    out["fromNickname"] = utf8(fromNickname);
    out["toTableId"] = toTableId;
    out["toLabel"] = utf8(toLabel);
    out["itemName"] = itemName.toJson();
    out["optionNames"] = recordsJson(optionNames);
    out["qty"] = qty;
    out["total"] = total;
    out["message"] = utf8(message);
    out["status"] = utf8(giftStatusName(status));
    out["createdAt"] = msJson(createdAt);
    return out;
}

Json GiftRequest::toJson() const
{
    Json out = Json::object();
    out["id"] = utf8(id);
    out["toTableId"] = toTableId;
    out["line"] = line.toJson();
    out["message"] = utf8(message);
    return out;
}

// Uses the same keys as toJson above, so the two must change together. The id, the receiving table
// and the line are required, while the message may be left out.
GiftRequest GiftRequest::fromJson(const Json& value)
{
    const JsonFields f(value, "GiftRequest");
    return {
        .id = f.requiredText("id"),
        .toTableId = f.requiredInteger("toTableId"),
        .line = OrderRequestLine::fromJson(f.requiredObject("line")),
        .message = f.text("message"),
    };
}

Json TablePresence::toJson() const
{
    Json out = Json::object();
    out["tableId"] = tableId;
    out["label"] = utf8(label);
    out["active"] = active;
    out["nickname"] = utf8(nickname);
    out["muted"] = muted;
    return out;
}

Json SocialState::toJson() const
{
    Json out = Json::object();
    out["tables"] = recordsJson(tables);
    out["chatEnabled"] = chatEnabled;
    out["privateChatEnabled"] = privateChatEnabled;
    out["giftsEnabled"] = giftsEnabled;
    out["staffChatEnabled"] = staffChatEnabled;
    out["songsEnabled"] = songsEnabled;
    out["muted"] = muted;
    out["blocked"] = blocked;
    // An object keyed by sticker name, so names must stay unique: a second row with the same name
    // would overwrite the first one's emoji.
    Json stickerJson = Json::object();
    for (const auto& sticker : stickers())
        stickerJson[utf8(sticker.name)] = utf8(sticker.emoji);
    out["stickers"] = std::move(stickerJson);
    return out;
}

const std::array<Sticker, kStickerCount>& stickers()
{
    // Built on the first call and shared by reference from then on. The array size is fixed by
    // kStickerCount: a row too many does not compile, but a row too few leaves a sticker with
    // empty name and emoji at the end. The heart needs its second code point, which asks for the
    // coloured emoji form.
    static const std::array<Sticker, kStickerCount> table{{
        {QStringLiteral("cheers"), QStringLiteral("\U0001F37B")},
        {QStringLiteral("toast"), QStringLiteral("\U0001F942")},
        {QStringLiteral("party"), QStringLiteral("\U0001F973")},
        {QStringLiteral("love"), QStringLiteral("\U0001F60D")},
        {QStringLiteral("laugh"), QStringLiteral("\U0001F602")},
        {QStringLiteral("yum"), QStringLiteral("\U0001F60B")},
        {QStringLiteral("cool"), QStringLiteral("\U0001F60E")},
        {QStringLiteral("wow"), QStringLiteral("\U0001F62E")},
        {QStringLiteral("clap"), QStringLiteral("\U0001F44F")},
        {QStringLiteral("thumbs"), QStringLiteral("\U0001F44D")},
        {QStringLiteral("wave"), QStringLiteral("\U0001F44B")},
        {QStringLiteral("heart"), QStringLiteral("\u2764\uFE0F")},
        {QStringLiteral("fire"), QStringLiteral("\U0001F525")},
        {QStringLiteral("cake"), QStringLiteral("\U0001F382")},
        {QStringLiteral("hundred"), QStringLiteral("\U0001F4AF")},
        {QStringLiteral("thanks"), QStringLiteral("\U0001F64F")},
    }};
    return table;
}

} // namespace ostrel
