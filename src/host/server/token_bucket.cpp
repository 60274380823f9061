// Token buckets for the rate limits of phone messages.
#include "host/server/token_bucket.h"

#include <algorithm>

namespace ostrel {

TokenBucket::TokenBucket(int capacity, double refillPerSecond, Now now)
    : m_capacity(capacity), m_refillPerSecond(refillPerSecond), m_tokens(capacity), m_now(std::move(now)), m_last(m_now())
{
}

bool TokenBucket::take()
{
    const auto now = m_now();
    const double elapsed = double(std::chrono::duration_cast<std::chrono::microseconds>(now - m_last).count()) / 1'000'000.0;
    m_last = now;
    // A clock that went back adds nothing.
    if (elapsed > 0)
        m_tokens = std::clamp(m_tokens + elapsed * m_refillPerSecond, 0.0, double(m_capacity));
    if (m_tokens < 1)
        return false;
    m_tokens -= 1;
    return true;
}

} // namespace ostrel
