#pragma once

#include <string>
#include <string_view>

#include "engine/owner.h"
#include "engine/platform/native_ui.h"
#include "frame/buttons.h"
#include "frame/run_state.h"
#include "frame/sound_player.h"
#include "frame/sprite_cache.h"

namespace dashlings {
class Master;
}

namespace dashlings::menus {

/// What every part of a menu needs to show itself and to answer the player. A part that changes the save data or talks
/// to the server is handed those separately.
struct Kit {
    /// `visit` outlives every part that is given the kit.
    Kit(Master& gm, const Owner& visit);

    /// `pixels` is the size of the artwork, which is shown at refScale.
    Button newButton(const Group& parent, std::string_view id, const std::string& picture, Size pixels, Vec2 position,
                     const std::string& disabledPicture = {}) const;

    const Owner& visit;
    const RunState& run;
    const Clock& clock;
    ButtonRegistry& bt;
    SpriteCache& sprite;
    SoundPlayer& se;
    NativeUi& ui;
};

}  // namespace dashlings::menus
