/*
 * Collects references into Master and its platform for the menus, and builds their buttons. A
 * copied kit refers to the same objects, so none may be used after Master is gone.
 */
#include "menus/kit.h"

#include "frame/master.h"

namespace dashlings::menus {

Kit::Kit(Master& gm)
    : engine(gm.engine),
      run(gm.data),
      clock(gm.platform.clock()),
      bt(gm.bt),
      sprite(gm.sprite),
      se(gm.se),
      ui(gm.platform.ui()) {}

Button Kit::newButton(const Group& parent, std::string_view id, const std::string& picture, Size pixels, Vec2 position,
                      const std::string& disabledPicture) const {
    // Only the size is multiplied by refScale; the position is passed on unchanged.
    return bt.newButton(parent, {.id = std::string(id),
                                 .normal = picture,
                                 .none = disabledPicture,
                                 .size = pixels * refScale,
                                 .position = position});
}

}  // namespace dashlings::menus
