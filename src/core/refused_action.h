#pragma once

#include <stdexcept>

namespace ostrel {

// A staff action that the current state does not allow. Its message is the English text staff
// see (translated where it is shown); it is an answer, not a fault, so it stays out of the
// error log. Invalid input is refused with std::invalid_argument instead.
class RefusedAction : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ostrel
