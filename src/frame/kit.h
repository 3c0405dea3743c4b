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

/// What every part of a screen, in the menus and in the race, needs to show itself and to answer the player. A part
/// that changes the save data, talks to the server or plays music is handed those separately.
///
/// The kit carries no owner. A part binds its callbacks to an Owner of its own, made from `engine`, so that whatever it
/// started ends with it, even when the screen replaces or closes it halfway through a visit.
///
/// It is only references, so a part keeps a copy: one made from a kit built on the spot cannot dangle.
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

/// "error" / "network error" / "OK", in either language.
Alert networkErrorAlert();
/// "Could not save", with what that means for the player.
Alert couldNotSaveAlert(const RunState& run, std::string japanese, std::string english);

}  // namespace dashlings
