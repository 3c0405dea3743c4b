#pragma once

#include "race/world/race_world.h"
#include "support/test_world.h"

namespace dashlings::test {

/// For a TestWorld whose games are what `dashlings` runs.
void addEveryScreen(Master& gm);

/// Null unless a race is lined up or running.
const race::RaceWorld* raceOn(Master& gm);

/// On the result screen, once the race is settled.
inline constexpr char kGoHome[] = "image/result/gohome.png";

}  // namespace dashlings::test
