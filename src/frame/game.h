#pragma once

#include "frame/master.h"

namespace dashlings {

/// The application: hands the engine's touches and frames to the master, and answers suspend, resume and exit.
///
///     Game game(engine, settings);
///     game.gm.extend<TopScreen>(ScreenId::Top);  // and so on; the boot screen is there already
///     game.start();
class Game {
public:
    Game(Engine& engine, const Settings& settings);

    void start();

    Master gm;

private:
    void gameLoop() { gm.play(); }
    void onSystem(SystemEvent event);
    void onSuspend();
    void onResume();
    void onExit();
    /// Whether leaving and coming back change the presence and restart the game.
    bool restartsOnResume() const;
    void writePresence(Presence presence);
    void monitorMem();

    DisplayObject shadeRect_;
    Group memoryText_;
};

}  // namespace dashlings
