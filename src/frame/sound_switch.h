#pragma once

#include <string_view>

#include "frame/buttons.h"

namespace dashlings {

class Master;

/// The bottom bar's button that turns music and sound on and off. A change is saved when the switch is destroyed.
class SoundSwitch {
public:
    static constexpr std::string_view kButtonId = "bt_menu_se";

    SoundSwitch(Master& gm, const Group& parent);
    SoundSwitch(const SoundSwitch&) = delete;
    SoundSwitch& operator=(const SoundSwitch&) = delete;
    ~SoundSwitch();

    /// For the screen to call when the registry reports kButtonId. Clicks, if that leaves the sound on.
    void toggle();

    const Button& button() const { return button_; }

private:
    void showIcon();

    Master& gm_;
    Button button_;
    DisplayObject onIcon_;
    DisplayObject offIcon_;
    bool seSaveFlag_ = false;
};

}  // namespace dashlings
