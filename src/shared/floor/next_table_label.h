#pragma once

#include <QString>

#include <vector>

namespace ostrel {

// One more than the largest label that reads as a whole number ("1", " 7 ", "-2"), or "1" when
// none does; other labels are passed over.
[[nodiscard]] QString nextTableLabel(const std::vector<QString>& labels);

} // namespace ostrel
