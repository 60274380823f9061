#pragma once

#include "core/clock.h"

#include <QDateTime>

#include <chrono>
#include <optional>

namespace ostrel {

// Slows PIN guessing: every run of wrong PINs locks the pad for longer, up to a ceiling;
// only a right PIN starts over. Kept in memory, so a restart ends a lockout.
class PinLockout {
public:
    static constexpr int kFailuresPerLockout = 5;
    static constexpr std::chrono::seconds kFirstLockout{30};
    static constexpr std::chrono::seconds kLongestLockout{300};

    explicit PinLockout(Clock clock);

    // Zero when there is no lockout or it has passed.
    [[nodiscard]] std::chrono::milliseconds remaining() const;
    void recordFailure();
    void recordSuccess();

private:
    Clock m_clock;
    int m_failures = 0;
    std::chrono::seconds m_step{0};
    std::optional<QDateTime> m_until;
};

} // namespace ostrel
