#pragma once

#include "courses/course.h"

// What a race does to the things on its course.

namespace dashlings::race {

/// Fades the obstacle with its hit points. False when it cannot be damaged, or is broken already.
bool damageObstacle(Obstacle& obstacle, float damage);

/// A broken obstacle stays as a ghost that racers run through.
void removeBrokenObstacles(Course& course);

/// Puts a moving object where the race time says. That needs no message: every device has the same time.
void moveObj(MovingObject& moving, Millis raceTime);

}  // namespace dashlings::race
