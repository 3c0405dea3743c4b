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
///
/// The kit carries no owner. A part binds its callbacks to an Owner of its own, made from `engine`, so that whatever it
/// started ends with it, even when the screen replaces or closes it halfway through a visit.
struct Kit {
    explicit Kit(Master& gm);

    /// `pixels` is the size of the artwork, which is shown at refScale.
    Button newButton(const Group& parent, std::string_view id, const std::string& picture, Size pixels, Vec2 position,
                     const std::string& disabledPicture = {}) const;

    Engine& engine;
    const RunState& run;
    const Clock& clock;
    ButtonRegistry& bt;
    SpriteCache& sprite;
    SoundPlayer& se;
    NativeUi& ui;
};

}  // namespace dashlings::menus
