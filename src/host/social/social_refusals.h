/*
 * Pairs each refusal a phone can get with a protocol code and a readable text. Several refusals
 * share one code, kBadRequest above all, so the code alone does not tell them apart; the text
 * does. The staff texts at the end are plain strings with no code. Being inline constexpr, the
 * constants can be included by many source files without clashing definitions.
 */
#pragma once

#include "core/protocol.h"

#include <QString>

// What the social service answers a phone it refuses, and the staff texts of its staff-facing
// refusals: each declared once here.
namespace ostrel::social {

inline constexpr Refusal kChatOff{refusals::kChatOff, "Chat is turned off"};
inline constexpr Refusal kMuted{refusals::kMuted, "Staff paused chat for this table"};
inline constexpr Refusal kUnknownSticker{refusals::kBadRequest, "Unknown sticker"};
inline constexpr Refusal kBadLength{refusals::kBadRequest, "Message must be 1–200 characters"};
inline constexpr Refusal kOwnTable{refusals::kBadRequest, "That is your own table"};
inline constexpr Refusal kNobodyThere{refusals::kNotAvailable, "Nobody is at that table right now"};
inline constexpr Refusal kBlocked{refusals::kBlocked, "That table is not accepting messages"};
inline constexpr Refusal kTooFast{refusals::kTooFast, "Slow down a little"};
inline constexpr Refusal kStaffChatOff{refusals::kFeatureOff, "Messages to staff are turned off"};
inline constexpr Refusal kCannotReport{refusals::kBadRequest, "That message cannot be reported"};

inline constexpr Refusal kInvalidGift{refusals::kBadRequest, "Invalid gift"};
inline constexpr Refusal kGiftsOff{refusals::kGiftsOff, "Gifts are turned off"};
inline constexpr Refusal kNotOnMenu{refusals::kUnknownItem, "That item is not on the menu"};
// The upper bound repeats SocialService::kMaxGiftQty by hand, so a change to that constant needs
// this text changed too.
inline constexpr Refusal kGiftQty{refusals::kBadRequest, "Quantity must be 1–10"};
// Carries the same code as the "Slow down a little" refusal; only the text separates them.
inline constexpr Refusal kGiftsPending{refusals::kTooFast, "Wait until your other gifts are answered"};
inline constexpr Refusal kUnknownGift{refusals::kBadRequest, "Unknown gift"};
inline constexpr Refusal kSenderLeft{refusals::kNotAvailable, "The table that sent this gift has left"};

inline constexpr Refusal kCelebrationsOff{refusals::kFeatureOff, "Celebrations are turned off"};

// Staff texts, translated where they are shown.
inline constexpr const char* kWriteMessage = "Write a message";
inline constexpr const char* kNobodyAtTable = "Nobody is at this table now";
inline constexpr const char* kEveryoneRoomOff = "The everyone room is turned off";

} // namespace ostrel::social
