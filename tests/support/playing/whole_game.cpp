/*
 * Gives a game the desktop's screens, and finds the race world when the running screen is a race
 * screen.
 */
#include "support/playing/whole_game.h"

#include "desktop/screens/screens.h"
#include "race/mode_game.h"

namespace dashlings::test {

void addEveryScreen(Master& gm) {
    desktop::addScreens(gm, {});
}

const race::RaceWorld* raceOn(Master& gm) {
    auto* const screen = dynamic_cast<race::GameScreen*>(gm.runningScreen());
    return screen ? screen->world() : nullptr;
}

}  // namespace dashlings::test
