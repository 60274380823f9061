#pragma once

namespace ostrel {

// While TZ is unset, glibc looks at /etc/localtime again on every local-time conversion: a system
// call per clock reading on the guests' busiest paths. Naming the file makes it read once; a zone
// changed while the program runs then takes effect at its next start. A TZ already set is kept.
void readLocalZoneOnce();

} // namespace ostrel
