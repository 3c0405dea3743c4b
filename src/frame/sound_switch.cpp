/*
 * Flips sound effects and music together from one button, taking the sound player's flag as the
 * state that both the icons and the next toggle read.
 */
#include "frame/sound_switch.h"

#include "frame/bar.h"
#include "frame/images.h"

namespace dashlings {

SoundSwitch::SoundSwitch(ButtonRegistry& bt, SoundPlayer& se, MusicPlayer& bgm, SaveData& save, const Group& parent)
    : se_(se),
      bgm_(bgm),
      save_(save),
      button_(bar::newButton(bt, parent, kButtonId, "image/menu/menu_se.png", bar::kRightEnd)),
      onIcon_(newArtwork(parent, "image/menu/menu_se_on.png", bar::kRightEnd)),
      offIcon_(newArtwork(parent, "image/menu/menu_se_off.png", bar::kRightEnd)) {
    showIcon();
}

SoundSwitch::~SoundSwitch() {
    if (seSaveFlag_) save_.save(Section::Option);
}

void SoundSwitch::toggle() {
    const bool on = !se_.system;
    // Replaces the whole option section in memory; the destructor writes it out.
    save_.option = {.bgm_flg = on, .se_flg = on};
    se_.system = on;
    bgm_.system = on;
    seSaveFlag_ = true;
    showIcon();
    // Comes after the flag is set, because the player returns early while its flag is false.
    se_.click();
}

void SoundSwitch::showIcon() {
    onIcon_.setVisible(se_.system);
    offIcon_.setVisible(!se_.system);
}

}  // namespace dashlings
