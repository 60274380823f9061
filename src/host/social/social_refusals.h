#pragma once

#include "core/protocol.h"

#include <QString>

// What the social service answers a phone it refuses, and the staff texts of its staff-facing
// refusals: each declared once here.
namespace ostrel::social {

struct Refusal {
    const char* code;
    const char* message;
};

inline constexpr Refusal kChatOff{"chat_off", "Chat is turned off"};
inline constexpr Refusal kMuted{"muted", "Staff paused chat for this table"};
inline constexpr Refusal kUnknownSticker{"bad_request", "Unknown sticker"};
inline constexpr Refusal kBadLength{"bad_request", "Message must be 1–200 characters"};
inline constexpr Refusal kOwnTable{"bad_request", "That is your own table"};
inline constexpr Refusal kNobodyThere{"not_available", "Nobody is at that table right now"};
inline constexpr Refusal kBlocked{"blocked", "That table is not accepting messages"};
inline constexpr Refusal kTooFast{"too_fast", "Slow down a little"};
inline constexpr Refusal kStaffChatOff{"feature_off", "Messages to staff are turned off"};
inline constexpr Refusal kCannotReport{"bad_request", "That message cannot be reported"};

inline constexpr Refusal kInvalidGift{"bad_request", "Invalid gift"};
inline constexpr Refusal kGiftsOff{"gifts_off", "Gifts are turned off"};
inline constexpr Refusal kNotOnMenu{"unknown_item", "That item is not on the menu"};
inline constexpr Refusal kGiftQty{"bad_request", "Quantity must be 1–10"};
inline constexpr Refusal kGiftsPending{"too_fast", "Wait until your other gifts are answered"};
inline constexpr Refusal kUnknownGift{"bad_request", "Unknown gift"};
inline constexpr Refusal kSenderLeft{"not_available", "The table that sent this gift has left"};

inline constexpr Refusal kCelebrationsOff{"feature_off", "Celebrations are turned off"};

[[noreturn]] inline void refuse(const Refusal& refusal)
{
    throw ProtocolException(QString::fromLatin1(refusal.code), QString::fromUtf8(refusal.message));
}

[[noreturn]] inline void refuse(const char* code, const QString& message)
{
    throw ProtocolException(QString::fromLatin1(code), message);
}

// Staff texts, translated where they are shown.
inline constexpr const char* kWriteMessage = "Write a message";
inline constexpr const char* kNobodyAtTable = "Nobody is at this table now";
inline constexpr const char* kEveryoneRoomOff = "The everyone room is turned off";

} // namespace ostrel::social
