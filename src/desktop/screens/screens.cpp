/*
 * Registers the menu screens with the master, then the race, which alone is given the realtime
 * settings.
 */
#include "desktop/screens/screens.h"

#include "frame/master.h"
#include "menus/screens.h"
#include "race/mode_game.h"

namespace dashlings::desktop {

void addScreens(Master& gm, const realtime::RealtimeSettings& realtime) {
    menus::addScreens(gm);
    gm.extend<race::GameScreen>(ScreenId::Game, realtime);
}

}  // namespace dashlings::desktop
