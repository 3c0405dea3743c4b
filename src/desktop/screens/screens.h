#pragma once

#include "realtime/realtime_settings.h"

namespace dashlings {
class Master;
}

namespace dashlings::desktop {

/// Gives the master every screen after the boot screen. `rooms` is where the race meets other players.
void addScreens(Master& gm, const realtime::RealtimeSettings& rooms);

}  // namespace dashlings::desktop
