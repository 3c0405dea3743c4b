#pragma once

#include <optional>
#include <vector>

#include "courses/body_tag.h"
#include "engine/physics.h"
#include "engine/time.h"

namespace dashlings {

/// In world units, from the top left corner.
inline constexpr float kCourseWidth = 19200;
inline constexpr float kCourseHeight = 1920;

/// Where a koi waits between its leaps.
inline constexpr Vec2 kParkingPlace{-500, -500};

/// An obstacle that stands still and can be broken.
struct Obstacle {
    DisplayObject object;
    Body body;
    float hp = 0;
    float hpMax = 0;
};

enum class MoveKind {
    Sideways = 1,
    UpAndDown,
    Circle,  ///< The first extra shifts the phase, in degrees.
    Figure,  ///< The extras are the frequencies across and down.
    PopUp,
};

/// How an object moves. Lengths are in world units, times in seconds.
struct Motion {
    MoveKind kind = MoveKind::Sideways;
    /// The size of a swing: its whole travel, a circle's diameter, a figure's width and height.
    float travel = 0;
    /// The time of a swing there and back.
    float period = 0;
    /// How much longer a pop-up waits before its first change.
    float firstDelay = 0;
    /// The time between a pop-up's changes: it rises, and later it hides.
    float interval = 0;
};

/// A Motion about its centre.
struct MoveData : Motion {
    Vec2 centre;  ///< Of the motion; for a pop-up, where its rise ends.
    std::optional<float> firstExtra;
    std::optional<float> secondExtra;
};

/// A moving pickup, a moving obstacle or a koi. The race moves `object` and the body follows.
struct MovingObject {
    DisplayObject object;
    MoveData moveData;
    float hp = 0;
    float hpMax = 0;  ///< 0: it moves whatever its `hp`.
    Millis time{0};   ///< A pop-up's timer, which the race keeps.
};

/// What a race needs of a built course.
struct Course {
    float startGroundY = 0;
    float goalGroundY = 0;
    /// In the same order on every device: racers name an obstacle to each other by its number, its place here from 1.
    std::vector<Obstacle> obstacles;
    std::vector<MovingObject> moveObjs;

    /// Null for a number that names none.
    Obstacle* obstacleNumbered(int typeNum);
    /// The obstacle that a blow on the tagged body damages. Null for a koi or a moving obstacle: they take no damage,
    /// and their numbers may be those of obstacles elsewhere.
    Obstacle* obstacleOf(const BodyTag& tag);
};

}  // namespace dashlings
