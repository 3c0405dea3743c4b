#include "frame/sound_switch.h"

#include "frame/bar.h"
#include "frame/images.h"
#include "frame/master.h"

namespace dashlings {

SoundSwitch::SoundSwitch(Master& gm, const Group& parent)
    : gm_(gm),
      button_(bar::newButton(gm.bt, parent, kButtonId, "image/menu/menu_se.png", bar::kRightEnd)),
      onIcon_(newArtwork(parent, "image/menu/menu_se_on.png", bar::kRightEnd)),
      offIcon_(newArtwork(parent, "image/menu/menu_se_off.png", bar::kRightEnd)) {
    showIcon();
}

SoundSwitch::~SoundSwitch() {
    if (seSaveFlag_) gm_.save_data.save(Section::Option);
}

void SoundSwitch::toggle() {
    const bool on = !gm_.se.system;
    gm_.save_data.option = {.bgm_flg = on, .se_flg = on};
    gm_.se.system = on;
    gm_.bgm.system = on;
    seSaveFlag_ = true;
    showIcon();
    gm_.se.click();
}

void SoundSwitch::showIcon() {
    onIcon_.setVisible(gm_.se.system);
    offIcon_.setVisible(!gm_.se.system);
}

}  // namespace dashlings
