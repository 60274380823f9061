#pragma once

namespace ostrel {

class HostProviders;

// Signs in a sample owner on the opened host and lays out one floor: five of seven tables placed
// (one round), a terrace area, a wall and an entrance label; two tables not placed yet.
void fillSampleFloor(HostProviders& host);

} // namespace ostrel
