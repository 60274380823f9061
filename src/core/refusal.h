#pragma once

#include <stdexcept>

namespace ostrel {

// A staff action refused because of the current state of things; its message is the text staff
// see. Nothing was written, and it is not an error for the error log.
class StateRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ostrel
