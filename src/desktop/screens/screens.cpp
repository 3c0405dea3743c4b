#include "desktop/screens/screens.h"

#include "frame/master.h"

namespace dashlings::desktop {

void addScreens(Master& gm, const realtime::RealtimeSettings&) {
    gm.extend<Screen>(ScreenId::Top);
}

}  // namespace dashlings::desktop
