#pragma once

#include <span>

namespace ostrel {

// One key of a track: the time in the 5 s cycle (0 to 1) and the value there.
struct Keyframe {
    double time;
    double value;
};

// A cubic Bézier easing curve through (0, 0), (x1, y1), (x2, y2), (1, 1).
struct Easing {
    double x1, y1, x2, y2;

    [[nodiscard]] double at(double progress) const;
};

inline constexpr Easing kEaseInOut{0.42, 0, 0.58, 1};
inline constexpr Easing kEaseOut{0, 0, 0.58, 1};

[[nodiscard]] double keyframeValue(std::span<const Keyframe> keys, const Easing& curve, double t);

// Where the logo's lid and steam are at one moment of the cycle.
struct LogoPose {
    double lidLift;  // design units, negative is up
    double lidTilt;  // degrees
    double steamOpacity;
    double steamRise; // design units
};

[[nodiscard]] LogoPose logoPose(double t);

inline constexpr int kLogoCycleMs = 5000;

} // namespace ostrel
