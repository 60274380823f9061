#pragma once

#include <QVariantList>

#include <cstdint>
#include <vector>

namespace ostrel {

// Id lists across the line to QML and back.
[[nodiscard]] QVariantList toVariantList(const std::vector<std::int64_t>& ids);
[[nodiscard]] std::vector<std::int64_t> toIds(const QVariantList& values);

} // namespace ostrel
