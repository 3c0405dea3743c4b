#include "desktop/screens/screens.h"

#include "frame/master.h"
#include "menus/screens.h"

namespace dashlings::desktop {

void addScreens(Master& gm, const realtime::RealtimeSettings&) {
    menus::addScreens(gm);
}

}  // namespace dashlings::desktop
