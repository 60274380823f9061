#pragma once

#include <QString>

#include <optional>

namespace ostrel {

// The bytes available to this user on the volume that holds the path; none when unknown.
[[nodiscard]] std::optional<qint64> freeDiskBytes(const QString& path);

} // namespace ostrel
