#pragma once

#include "frame/master.h"
#include "race/mode_game.h"
#include "race/world/race_world.h"

namespace dashlings::test {

/// On the result screen, once the race is settled.
inline constexpr char kGoHome[] = "image/result/gohome.png";

/// Null unless a race is lined up or running.
inline race::RaceWorld* raceOn(Master& gm) {
    auto* const screen = dynamic_cast<race::GameScreen*>(gm.runningScreen());
    return screen ? screen->world() : nullptr;
}

}  // namespace dashlings::test
