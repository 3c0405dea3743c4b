#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "frame/buttons.h"
#include "frame/db/game_server.h"
#include "frame/define.h"
#include "frame/fade.h"
#include "frame/music_player.h"
#include "frame/recommended_apps.h"
#include "frame/run_state.h"
#include "frame/save/save_data.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "frame/sound_player.h"
#include "frame/sprite_cache.h"
#include "frame/store/purchases.h"
#include "frame/store/store_wrapper.h"

namespace dashlings {

/// Lives for the whole run: holds the layers and the services, and changes screens behind a white fade.
class Master {
public:
    Master(Engine& engine, const Settings& settings);

    /// Makes the screen `id` as Kind(master, args...).
    template <class Kind, class... Args>
    Kind& extend(ScreenId id, Args&&... args) {
        return static_cast<Kind&>(*(screens_[id] = std::make_unique<Kind>(*this, std::forward<Args>(args)...)));
    }

    /// Ignored while a fade runs. Otherwise every button stops answering at once, and the change follows.
    void setView(ScreenId view, ScreenArgument argument = {});
    /// Freezes the current screen and goes to the boot screen, after the running fade if there is one.
    void restart();
    /// For the boot screen alone, once it has started the game again.
    void restarted() { stopFlag_ = false; }
    /// From restart until the boot screen has started the game again.
    bool stopFlag() const { return stopFlag_; }
    /// Shows networkErrorAlert, whose button leads to `view` whatever screen is on by then.
    void showNetworkError(ScreenId view);

    void touch(const TouchEvent& event);
    void play();
    void final();
    /// The game is played by touch alone.
    void keys() {}

    std::optional<ScreenId> nowView() const { return nowView_; }
    /// The current screen, unless there is none or it is frozen.
    Screen* runningScreen() const;
    /// From a change being asked for until the new screen has faded in.
    bool isChanging() const { return next_ || revealBy_ || fade_.state() != Fade::State::Stop; }

    Engine& engine;
    Platform& platform;
    /// For what must happen even after its screen has gone.
    Owner owner;

    RunState data;
    SaveData save_data;

    GameServer db;
    SpriteCache sprite;
    MusicPlayer bgm;
    SoundPlayer se;
    RecommendedApps ra;
    ButtonRegistry bt;
    StoreWrapper store;
    Purchases purchases;

    // The layers, back to front.
    const Group camera;
    const Group back_ui;

private:
    /// Only the master runs it, as it changes screens.
    Fade fade_;

public:
    const Group front_ui;

    const Fade& fade() const { return fade_; }

private:
    struct Request {
        ScreenId view;
        ScreenArgument argument;
    };

    void changeScreen();
    /// Once the new screen's pictures are decoded, or have been waited for long enough.
    void revealScreen();
    void leaveScreen();

    std::map<ScreenId, std::unique_ptr<Screen>> screens_;
    std::optional<ScreenId> nowView_;
    std::optional<Request> next_;
    bool stopFlag_ = false;
    /// While a new screen waits, hidden behind the opaque curtain.
    std::optional<Millis> revealBy_;
};

}  // namespace dashlings
