// How busy the program under test keeps the computer: its processor time, all its threads
// together, as a share of one core over a stretch of wall time.
#pragma once

#include <QtGlobal>

namespace e2e {

// The percentage of one core that process `pid` used over the next `ms`; the loop runs meanwhile.
double cpuPercent(qint64 pid, int ms);

} // namespace e2e
