/*
 * Maps a character to the picture, motion and limits of its attack. Values that a case leaves out
 * come from the defaults in AttackStyle, so changing a default there changes those characters too.
 */
#include "race/world/attack_styles.h"

#include <fmt/core.h>

namespace dashlings::race {

AttackStyle attackStyleOf(const Appearance& look) {
    using enum AttackStyle::Kind;
    switch (look.type) {
        case Character::Egg1: return {.kind = Melee, .picture = "image/eff/attack.png", .endsAtGoal = true};
        case Character::Egg2:
            return {.kind = Projectile,
                    .picture = "image/eff/arrow.png",
                    .friction = 5,
                    .launch = {300, -180},
                    .atOnce = 10,
                    .replayed = 10};
        case Character::Egg3:
            return {.kind = Magic, .picture = "image/eff/magic.png", .friction = 5, .launch = {250, 0}};
        case Character::Pantsu1:
            // The picture follows the clothes worn, so each clothes number in use needs an image
            // of that name.
            return {.kind = Projectile,
                    .picture = fmt::format("image/eff/pantsu{}.png", look.equ.clothes),
                    .launch = {200, -100},
                    .atOnce = 10,
                    .replayed = 5};
        case Character::Pantsu2: return {.kind = Beam, .picture = "image/eff/beam.png", .reach = 0};
        // Shares the melee style below the switch, which also serves a type that matches no case.
        case Character::Pantsu3: break;
    }
    return {.kind = Melee, .picture = "image/eff/hit.png", .reach = 0.25f};
}

}  // namespace dashlings::race
