#pragma once

#include <string_view>

#include "frame/buttons.h"
#include "frame/music_player.h"
#include "frame/save/save_data.h"
#include "frame/sound_player.h"

namespace dashlings {

/// The bottom bar's button that turns music and sound on and off. A change is saved when the switch is destroyed.
class SoundSwitch {
public:
    static constexpr std::string_view kButtonId = "bt_menu_se";

    SoundSwitch(ButtonRegistry& bt, SoundPlayer& se, MusicPlayer& bgm, SaveData& save, const Group& parent);
    SoundSwitch(const SoundSwitch&) = delete;
    SoundSwitch& operator=(const SoundSwitch&) = delete;
    ~SoundSwitch();

    /// For the screen to call when the registry reports kButtonId. Clicks, if that leaves the sound on.
    void toggle();

    const Button& button() const { return button_; }

private:
    void showIcon();

    SoundPlayer& se_;
    MusicPlayer& bgm_;
    SaveData& save_;
    Button button_;
    DisplayObject onIcon_;
    DisplayObject offIcon_;
    bool seSaveFlag_ = false;
};

}  // namespace dashlings
