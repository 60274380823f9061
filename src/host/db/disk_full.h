#pragma once

#include <exception>

namespace ostrel {

// A write failed for lack of room: SQLite's "database or disk is full" or its failure to grow
// the log's shared memory, or the system's "no space left on device" or "disk quota exceeded".
[[nodiscard]] bool isDiskFull(const std::exception_ptr& error);

} // namespace ostrel
