#pragma once

#include <chrono>
#include <functional>

namespace ostrel {

// The rate limit of phone messages: a full bucket of `capacity` tokens refilled continuously;
// fractions of a token carry over between takes.
class TokenBucket {
public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    TokenBucket(int capacity, double refillPerSecond, Now now = [] { return std::chrono::system_clock::now(); });

    // Spends one token when there is one.
    bool take();

private:
    int m_capacity;
    double m_refillPerSecond;
    double m_tokens;
    Now m_now;
    std::chrono::system_clock::time_point m_last;
};

} // namespace ostrel
