#pragma once

// Switches for the game's developers. Both are off in the game that people play.

namespace dashlings::race {

/// Shows the course at `baseScale` to a standing racer, and eases out to its true size as the racer gains speed.
struct ZoomCamera {
    bool enabled = false;
    float baseScale = 1;
};

inline constexpr ZoomCamera zoomCamera;

/// Saves where the player jumps and attacks, in the form of a computer racer's action points.
inline constexpr bool cpuRecording = false;

}  // namespace dashlings::race
