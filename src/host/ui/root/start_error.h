#pragma once

#include <QString>

#include <exception>

namespace ostrel {

// What the start page says about a failed start: ports held by another program are named, with
// what to do about it; a full disk, or a data folder that is missing, read-only or closed to
// this program, is named with the folder and what to do; any other failure shows its own text.
[[nodiscard]] QString startErrorText(const std::exception_ptr& error, const QString& dataFolder);

} // namespace ostrel
