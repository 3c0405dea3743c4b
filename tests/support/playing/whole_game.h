#pragma once

#include "desktop/screens/screens.h"
#include "support/racing/race_screen.h"
#include "support/test_world.h"

namespace dashlings::test {

/// For a TestWorld whose games are what `dashlings` runs.
inline void addEveryScreen(Master& gm) {
    desktop::addScreens(gm, {});
}

}  // namespace dashlings::test
