#pragma once

#include "race/characters/figure.h"

namespace dashlings::race {

/// How a character attacks.
struct AttackStyle {
    enum class Kind {
        Melee,       ///< Kept in front of the racer for as long as its pose lasts.
        Projectile,  ///< Thrown, and left to fall.
        Magic,       ///< Flies straight for half a second.
        Beam,        ///< Charges, grows out of the racer, and deals its damage in ten pulses.
    };

    Kind kind;
    std::string picture;
    float reach = 0.75f;  ///< How far in front it starts, in widths of the attack pose.
    float friction = 0.3f;
    Vec2 launch;               ///< Added to the racer's forward speed.
    std::size_t atOnce = 1;    ///< How many may exist. Only a projectile pushes out an older one.
    std::size_t replayed = 1;  ///< The same, on the devices that only show the attack.
    bool endsAtGoal = false;   ///< Whether it goes as the racer crosses the line.
};

AttackStyle attackStyleOf(const Appearance& look);

}  // namespace dashlings::race
