#pragma once

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The rules every chat message meets, apart from the service's state.
namespace ostrel::social {

inline constexpr qsizetype kMaxMessageLength = 200;
inline constexpr std::int64_t kRateWindowMs = 30'000;
inline constexpr std::size_t kMaxMessagesPerWindow = 8;
inline constexpr qsizetype kExcerptCodePoints = 40;

// The body a guest's message is stored with: empty for a sticker (any text sent along is
// dropped), else the trimmed text. Refuses a sticker outside the set and a text that is not
// 1 to 200 UTF-16 units long.
[[nodiscard]] QString checkedBody(const QString& text, const QString& sticker);
// None for a name outside the sticker set.
[[nodiscard]] std::optional<QString> stickerEmoji(const QString& name);
// A staff member's text, trimmed; std::invalid_argument "Write a message" unless it is 1 to
// 200 UTF-16 units long.
[[nodiscard]] QString checkedStaffText(const QString& text);

// Takes one of the 8 slots of a table's last 30 s: drops the sends older than that (a send
// exactly 30 s old still counts) and, when a slot is free, records `now` and gives true.
// A refusal records nothing.
[[nodiscard]] bool takeSendSlot(std::vector<QDateTime>& sendTimes, const QDateTime& now);

// A body as activity entries quote it: whole up to 40 code points, else its first 40 with
// trailing white space removed and "…" added.
[[nodiscard]] QString excerpt(const QString& body);

} // namespace ostrel::social
