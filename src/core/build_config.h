#pragma once

namespace ostrel {

// The maker's web site (a host name, no scheme) and the address staff write to for help.
inline constexpr char kMakerSite[] = "ostrel.app";
inline constexpr char kSupportEmail[] = "support@ostrel.app";

} // namespace ostrel
