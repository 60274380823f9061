#pragma once

#include <stdexcept>

namespace ostrel {

// Failures of talking to another computer, told apart so staff see what to check.
class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SecureConnectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ostrel
