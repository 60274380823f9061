#pragma once

namespace ostrel {

// The longest staff name the screens are built for; the name fields take no more.
inline constexpr int kMaxStaffNameLength = 40;

} // namespace ostrel
