#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>

namespace ostrel {

class ActivityLog;
class HostEventBus;

// As long as a chat message may be.
inline constexpr qsizetype kMaxBroadcastLength = 200;

// What a message to all tables sends: the text trimmed and cut to kMaxBroadcastLength; empty
// when nothing is left.
[[nodiscard]] QString broadcastText(const QString& text);

// Sends the message to every phone connected now, at once, then logs it as "broadcast" by `by`.
// A text that broadcastText leaves empty sends and logs nothing.
QCoro::Task<> broadcastToPhones(HostEventBus& events, ActivityLog& activity, QString text,
                                std::optional<std::int64_t> by);

} // namespace ostrel
