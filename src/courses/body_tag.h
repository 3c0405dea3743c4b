#pragma once

#include <cstdint>

#include "engine/physics.h"

namespace dashlings {

/// A body's role in a race's collisions.
enum class TypeName {
    Block,        ///< Ground. Number 0 is the road, 1 everything else.
    Item,         ///< A pickup, numbered from 1.
    Obstacle,     ///< Numbered from 1: see Course::obstacleOf.
    Sky,          ///< The ceiling.
    Chara,        ///< A racer. Number 0 is the local one, the others are the opponents from 1.
    Trap,         ///< Numbered like the racer who laid it.
    Attack,       ///< Damages the obstacles it touches.
    AttackDummy,  ///< Carries an attack's picture and deals no damage.
    OAttack,      ///< An opponent's projectile or magic, which is only shown.
};

/// What touching a piece of ground does to a racer, besides carrying it.
enum class GroundType { Plain, Jump, Dash };

/// Every body of a race is tagged with one: `contact.first.tag<BodyTag>()`.
struct BodyTag {
    TypeName typeName;
    int typeNum = 0;
    GroundType gType = GroundType::Plain;
    bool isMoving = false;  ///< One of Course::moveObjs.
    float damage = 0;       ///< Of an attack.
};

namespace category {
inline constexpr std::uint16_t kRacer = 1, kBoundary = 2, kBlock = 4, kItem = 8, kObstacle = 16, kAttack = 32;
}

/// Who can touch whom.
namespace filter {
/// Racers run through each other.
inline constexpr CollisionFilter kRacer{category::kRacer, 0xFFFF ^ category::kRacer};
/// The road and the ceiling.
inline constexpr CollisionFilter kBoundary{category::kBoundary, category::kRacer | category::kAttack};
inline constexpr CollisionFilter kBlock{category::kBlock, category::kRacer | category::kAttack};
/// Pickups and traps.
inline constexpr CollisionFilter kItem{category::kItem, category::kRacer};
inline constexpr CollisionFilter kObstacle{category::kObstacle, category::kRacer | category::kAttack};
/// An attack that meets obstacles only.
inline constexpr CollisionFilter kBlow{category::kAttack, category::kObstacle};
/// An attack that meets the ground too.
inline constexpr CollisionFilter kProjectile{category::kAttack,
                                             category::kBoundary | category::kBlock | category::kObstacle};
}  // namespace filter

}  // namespace dashlings
