/*
 * Runs the steps of a frame in order and passes platform input to the display and the listeners,
 * unless the game is suspended or has exited.
 */
#include "engine/engine.h"

namespace dashlings {

Engine::Engine(Platform& platform) : platform_(platform), display_(platform.graphics(), platform.clock()) {}

void Engine::step() {
    if (exited_) return;
    platform_.poll(*this);
    // Polling may have delivered a suspend or an exit, so the flags are checked again before the
    // rest of the frame.
    if (suspended_ || exited_) return;

    scheduler_.advance(now());
    display_.advanceSprites();
    frameListeners_.notify();
    physicsWorlds_.notify();
}

void Engine::deliver(TouchEvent event) {
    if (suspended_ || exited_) return;
    if (!display_.touch(event)) touchListeners_.notify(event);
}

void Engine::deliver(KeyEvent event) {
    if (!suspended_ && !exited_) keyListeners_.notify(event);
}

void Engine::deliver(SystemEvent event) {
    if (exited_) return;
    suspended_ = event == SystemEvent::Suspend;
    exited_ = event == SystemEvent::Exit;
    systemListeners_.notify(event);
}

}  // namespace dashlings
