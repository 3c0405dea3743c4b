/*
 * Makes the camera group before init so init can use it, and tears it down only after final.
 */
#include "frame/screen.h"

#include "frame/master.h"

namespace dashlings {

Screen::Screen(Master& master) : gm(master), visit(master.engine) {}

void Screen::enter(const ScreenArgument& argument) {
    group = gm.camera.newGroup();
    init(argument);
}

void Screen::leave() {
    final();
    visit.cancelAll();
    group.remove();
    gm.sprite.allDelete();
}

}  // namespace dashlings
