#pragma once

#include <QString>

#include <exception>

namespace ostrel {

// What the start page says about a failed start: ports held by another program are named, with
// what to do about it; any other failure shows its own text.
[[nodiscard]] QString startErrorText(const std::exception_ptr& error);

} // namespace ostrel
