#pragma once

#include "engine/time.h"
#include "race/characters/data_chara.h"

namespace dashlings::race {

/// What drives a racer forwards in one frame.
struct Drive {
    Stats stats;
    bool speedUp = false;
    float step = 0;  ///< See frameStep.
};

/// The local racer picks up speed a little more briskly than its opponents.
enum class Pickup { Own, Opponent };

/// The time since the last frame in sixtieths of a second: 2 at the usual frame rate. The rules below overshoot
/// wildly on much more than that, so a stalled frame counts as a short one.
float frameStep(Millis sinceFrame);

float topSpeed(const Drive& drive);

/// The horizontal speed after one frame.
float speedStep(float vx, const Drive& drive, Pickup pickup);

/// The forward speed that a jump costs. It is greatest from a standstill, which is what pushes a racer off a wall.
float jumpCost(float vx, const Drive& drive);

/// How long a racer takes to glide from the goal line to its place. One stopped on the line has no speed to glide
/// with, so this is capped.
Millis glideTime(float speed);

}  // namespace dashlings::race
