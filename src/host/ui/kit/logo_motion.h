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

    // Poses are equal when they draw the same: the steam's height does not show while it is
    // invisible (it drops back from the top to the bottom between cycles).
    bool operator==(const LogoPose& other) const
    {
        return lidLift == other.lidLift && lidTilt == other.lidTilt && steamOpacity == other.steamOpacity
               && (steamOpacity == 0 || steamRise == other.steamRise);
    }
};

[[nodiscard]] LogoPose logoPose(double t);

inline constexpr int kLogoCycleMs = 5000;
// An 18-22 px mark moves a pixel and a half at most, so 15 frames a second keep it smooth; each
// frame redraws the whole window, which costs a software-rendered desktop dearly.
inline constexpr int kLogoFrameMs = 66;

// The first moment at or after t (0 to 1) at which some track moves: t itself while one does,
// else the start of the next movement, past 1 when that comes in the next cycle.
[[nodiscard]] double logoNextMotion(double t);
// How long the mark can wait from `intoCycleMs` before its next frame: a frame's time while it
// moves, else until it moves again, so its still stretches ask for nothing.
[[nodiscard]] int logoFrameDelayMs(int intoCycleMs);

} // namespace ostrel
