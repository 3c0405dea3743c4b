/*
 * Runs the race screen by passing play calls and button presses to a GameStateManager, which
 * exists from init to final and holds the race world.
 */
#include "race/mode_game.h"

#include "frame/master.h"
#include "race/proc_game.h"

namespace dashlings::race {

GameScreen::GameScreen(Master& master, realtime::RealtimeSettings settings)
    : Screen(master), settings_(std::move(settings)) {}

GameScreen::~GameScreen() = default;

RaceWorld* GameScreen::world() {
    return manager_ ? manager_->world() : nullptr;
}

void GameScreen::init(const ScreenArgument& argument) {
    // A name that is no character falls back to the saved slot.
    const Character character =
        characterNamed(argument.charaName).value_or(characterInSlot(gm.save_data.player.charaNum));
    manager_ = std::make_unique<GameStateManager>(gm, group, settings_, character);
}

void GameScreen::touch(const TouchEvent& event) {
    // Whichever phase completes a button, its press carries the time the finger came down.
    if (event.phase == TouchPhase::Began) touchBegan_ = gm.platform.clock().now();
    const std::string id = gm.bt.check(event);
    if (!id.empty()) manager_->press(id, touchBegan_);
}

void GameScreen::play() {
    manager_->play();
}

void GameScreen::final() {
    manager_->peerFin();
    manager_.reset();
    gm.bgm.free();
    gm.db.writePresence(gm.save_data.player.id, Presence::Menus);
}

}  // namespace dashlings::race
