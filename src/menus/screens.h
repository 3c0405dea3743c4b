#pragma once

namespace dashlings {
class Master;
}

namespace dashlings::menus {

/// Gives the master its title, home and ranking screens.
void addScreens(Master& gm);

}  // namespace dashlings::menus
