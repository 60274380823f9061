// The logo's keyframe tracks and the easing between keys.
#include "host/ui/kit/logo_motion.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// Turns a moment of the cycle, 0 to 1, into the pose to draw and into the wait before the next
// frame. logoPose reads its tracks through keyframeValue, which finds the two keys around the
// moment and lets Easing::at bend the way between them. logoFrameDelayMs asks logoNextMotion,
// which scans the same tracks for spans whose two values differ. Both searches rely on the tracks
// starting at 0, ending at 1 and keeping their times rising.
constexpr Keyframe kLidLift[] = {{0, 0},     {0.46, 0}, {0.58, -5.5}, {0.70, -5.5},
                                 {0.82, 0},  {0.86, -0.8}, {0.90, 0}, {1, 0}};
constexpr Keyframe kLidTilt[] = {{0, 0}, {0.46, 0}, {0.58, -6}, {0.70, -6}, {0.82, 0}, {1, 0}};
constexpr Keyframe kSteamOpacity[] = {{0, 0}, {0.54, 0}, {0.62, 1}, {0.70, 1}, {0.78, 0}, {1, 0}};
constexpr Keyframe kSteamRise[] = {{0, 1.5}, {0.54, 1.5}, {0.62, 0}, {0.70, 0}, {0.78, -1.5}, {1, -1.5}};

constexpr std::span<const Keyframe> kTracks[] = {kLidLift, kLidTilt, kSteamOpacity, kSteamRise};

double bezier(double a, double b, double s)
{
    // One coordinate of the curve with end points 0 and 1.
    const double r = 1 - s;
    // The end point at 0 adds nothing. With a = 0, b = 0.58 and s = 0.5 this gives 0.2175 + 0.125
    // = 0.3425.
    return 3 * r * r * s * a + 3 * r * s * s * b + s * s * s;
}

} // namespace

double Easing::at(double progress) const
{
    if (progress <= 0)
        return 0;
    if (progress >= 1)
        return 1;
    // Find the curve parameter whose x is the progress; x grows with it, so halving converges.
    double low = 0;
    double high = 1;
    // Forty halvings narrow the parameter to about 1e-12.
    for (int step = 0; step < 40; ++step) {
        const double mid = (low + high) / 2;
        if (bezier(x1, x2, mid) < progress)
            low = mid;
        else
            high = mid;
    }
    return bezier(y1, y2, (low + high) / 2);
}

double keyframeValue(std::span<const Keyframe> keys, const Easing& curve, double t)
{
    // The track must hold at least one key. Times before the first key hold its value.
    if (t <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time >= t) {
            const Keyframe& from = keys[i - 1];
            const Keyframe& to = keys[i];
            // Halfway from 0.46 to 0.58 the symmetric ease gives 0.5, so the lid's lift at 0.52 is
            // -2.75.
            return from.value + (to.value - from.value) * curve.at((t - from.time) / (to.time - from.time));
        }
    }
    return keys.back().value;
}

LogoPose logoPose(double t)
{
    return {keyframeValue(kLidLift, kEaseInOut, t), keyframeValue(kLidTilt, kEaseInOut, t),
            keyframeValue(kSteamOpacity, kEaseOut, t), keyframeValue(kSteamRise, kEaseOut, t)};
}


double logoNextMotion(double t)
{
    // Later than any movement can start, so the first one found replaces it.
    double next = 2;
    for (const std::span<const Keyframe> track : kTracks) {
        for (std::size_t i = 1; i < track.size(); ++i) {
            const Keyframe& from = track[i - 1];
            const Keyframe& to = track[i];
            if (from.value == to.value)
                continue;
            if (from.time <= t && t < to.time)
                return t;
            // A movement already over counts for the next cycle: at 0.95 the lid's start at 0.46
            // becomes 1.46.
            next = std::min(next, from.time > t ? from.time : from.time + 1);
        }
    }
    return next;
}

int logoFrameDelayMs(int intoCycleMs)
{
    const double t = double(intoCycleMs) / kLogoCycleMs;
    // At 3250 ms (0.65) all tracks rest until 0.70, so the wait is 3500 - 3250 = 250 ms.
    const double next = logoNextMotion(t);
    if (next <= t)
        return kLogoFrameMs;
    // The keys fall on whole milliseconds of the cycle.
    return std::max(1, int(std::lround(next * kLogoCycleMs)) - intoCycleMs);
}

} // namespace ostrel
