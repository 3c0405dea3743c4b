#pragma once

#include <string_view>

#include "frame/kit.h"
#include "frame/save/save_data.h"
#include "frame/sound_switch.h"
#include "menus/home/gold_counter.h"

namespace dashlings::menus {

/// Entry points, gold and rating, and the home and sound buttons.
class BottomBar {
public:
    static constexpr std::string_view kEntryPointsId = "bt_menu_lim";
    static constexpr Rect kGoldArea{0.12f * wWidth, 0.87f * wHeight, 0.43f * wWidth, 0.98f * wHeight};

    /// The sound button turns `music` off and on, and keeps the choice in `save`.
    BottomBar(const Kit& kit, MusicPlayer& music, SaveData& save, const Group& layer);

    /// Every frame.
    void update(const DataSection& data);

    GoldCounter& gold() { return gold_; }
    SoundSwitch& soundSwitch() { return soundSwitch_; }

private:
    Group group_;
    SoundSwitch soundSwitch_;
    GoldCounter gold_;
    NumberLabel entryPoints_;
};

}  // namespace dashlings::menus
