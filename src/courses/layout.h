#pragma once

#include <optional>
#include <vector>

#include "courses/course.h"
#include "courses/outlines/piece.h"

namespace dashlings {

enum class PlacementKind {
    Block,
    JumpGround,
    JumpSensor,
    Wall,
    Water,
    Pickup,
    Obstacle,
    MovingPickup,
    MovingObstacle,
    Koi,
};

/// Which point of an object's picture a placement gives, along one axis.
enum class Anchor {
    Corner,  ///< The left or top edge.
    Centre,
    BottomEdge,
    FullSize,   ///< A whole width or height short of the centre.
    AboveRoad,  ///< The road's height below the bottom edge.
};

struct Anchors {
    Anchor x = Anchor::Corner;
    Anchor y = Anchor::Corner;
};

/// One object of a course.
struct PlacementRecord {
    PlacementKind kind;
    std::optional<Piece> piece;
    Vec2 point;
    Anchors anchors;
    Motion motion;    ///< Its centre follows from the placement.
    int typeNum = 0;  ///< Of a moving obstacle or a koi; the builder numbers the rest.
};

/// A stage's placements in build order: later ones are drawn in front.
struct Layout {
    std::vector<PlacementRecord> behindRoad;
    std::vector<PlacementRecord> beforeRoad;
    std::optional<float> startGroundY;  ///< The top of the road unless given.
    std::optional<float> goalGroundY;
    bool logsRoad = false;  ///< The road's y goes to the debug log.
};

/// Nothing for a stage without a course.
std::optional<Layout> layoutOf(int stage);

}  // namespace dashlings
