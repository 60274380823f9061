// Lockout after repeated wrong PINs.
#include "host/services/staff/pin_lockout.h"

#include <algorithm>

namespace ostrel {

PinLockout::PinLockout(Clock clock) : m_clock(std::move(clock)) {}

std::chrono::milliseconds PinLockout::remaining() const
{
    if (!m_until)
        return std::chrono::milliseconds::zero();
    // Once the end has passed, msecsTo is negative, and the maximum turns that into zero.
    return std::max(std::chrono::milliseconds(m_clock().msecsTo(*m_until)), std::chrono::milliseconds::zero());
}

void PinLockout::recordFailure()
{
    if (++m_failures < kFailuresPerLockout)
        return;
    m_failures = 0;
    // Each fifth failure lengthens the lockout: 30, 60, 120 and 240 seconds, then 300, where
    // doubling to 480 meets the ceiling. The failure count starts again each time, but the step
    // does not.
    m_step = m_step == std::chrono::seconds::zero() ? kFirstLockout : std::min(m_step * 2, kLongestLockout);
    m_until = m_clock().addSecs(m_step.count());
}

void PinLockout::recordSuccess()
{
    m_failures = 0;
    m_step = std::chrono::seconds::zero();
}

} // namespace ostrel
