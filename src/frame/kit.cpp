/*
 * Gives the parts of a screen references to the master's services, and words the alerts that they
 * share.
 */
#include "frame/kit.h"

#include "frame/master.h"

namespace dashlings {

// Each reference leads to the master or its platform, not to a copy, so the master must outlive
// every kit.
Kit::Kit(Master& gm)
    : engine(gm.engine),
      run(gm.data),
      clock(gm.platform.clock()),
      bt(gm.bt),
      sprite(gm.sprite),
      se(gm.se),
      ui(gm.platform.ui()) {}

// Only the size is scaled: were refScale 1.5, artwork of 100 by 40 would be shown at 150 by 60,
// with position passed on as given.
Button Kit::newButton(const Group& parent, std::string_view id, const std::string& picture, Size pixels, Vec2 position,
                      const std::string& disabledPicture) const {
    return bt.newButton(parent, {.id = std::string(id),
                                 .normal = picture,
                                 .none = disabledPicture,
                                 .size = pixels * refScale,
                                 .position = position});
}

Alert networkErrorAlert() {
    return {"error", "network error"};
}

Alert couldNotSaveAlert(const RunState& run, std::string japanese, std::string english) {
    return {run.pick("保存できませんでした", "Could not save"), run.pick(std::move(japanese), std::move(english))};
}

}  // namespace dashlings
