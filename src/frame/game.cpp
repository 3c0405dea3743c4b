/*
 * Binds the engine's touches, frames and system events to the master through its owner. Suspend
 * and exit report the player as away, and a resume reports the menus and restarts the game, as
 * long as the save data is ready and the gold page is not what was left for.
 */
#include "frame/game.h"

#include <fmt/core.h>

#include "frame/boot_screen.h"
#include "frame/util/device.h"

namespace dashlings {
namespace {

constexpr Rect kCover{0, 0, 500, 500};
constexpr float kCoverAlpha = 0.5f;

}  // namespace

Game::Game(Engine& engine, const Settings& settings) : gm(engine, settings) {
    gm.extend<BootScreen>(ScreenId::Logo);
}

void Game::start() {
    // Only a request, granted because the constructor has registered the boot screen; a later
    // frame's play enters it, once the curtain has closed.
    gm.setView(ScreenId::Logo);
    gm.owner.onTouch([this](const TouchEvent& event) { gm.touch(event); });
    gm.owner.everyFrame([this] { gameLoop(); });
    gm.owner.onSystem([this](SystemEvent event) { onSystem(event); });
    if (isSimulator(gm.platform.device())) {
        memoryText_ = gm.engine.stage().newGroup();
        gm.owner.everyFrame([this] { monitorMem(); });
    }
}

void Game::onSystem(SystemEvent event) {
    switch (event) {
        case SystemEvent::Suspend: return onSuspend();
        case SystemEvent::Resume: return onResume();
        case SystemEvent::Exit: return onExit();
    }
}

void Game::onSuspend() {
    if (restartsOnResume()) writePresence(Presence::Away);
    // Made only while the handle is empty, so a repeated suspend does not stack a second shade.
    if (!shadeRect_) shadeRect_ = gm.engine.stage().newRectangle(kCover, kBlack);
    shadeRect_.setAlpha(kCoverAlpha);
}

void Game::onResume() {
    // Before the check, so that the shade goes even when the game carries on without a restart.
    shadeRect_.remove();
    if (!restartsOnResume()) return;
    writePresence(Presence::Menus);
    gm.restart();
}

/// The engine runs no frame after this event, which ends the application.
void Game::onExit() {
    gm.final();
    // Last, because a race that ends reports the player as back in the menus.
    if (gm.save_data.isPrepared()) writePresence(Presence::Away);
}

// When false, suspend and resume only put up and take off the shade. An exit from the gold page
// still reports the player as away, since onExit asks for the save data alone.
bool Game::restartsOnResume() const {
    return gm.save_data.isPrepared() && gm.data.state != Activity::GoldPage;
}

void Game::writePresence(Presence presence) {
    gm.db.writePresence(gm.save_data.player.id, presence);
}

void Game::monitorMem() {
    const Graphics::Usage usage = gm.platform.graphics().usage();
    const auto showLine = [this](float y, const std::string& line) {
        memoryText_.newText(line, {.size = 15, .color = {255, 0, 0}}).setAnchor(anchor::kTopLeft).setPosition({5, y});
    };
    // The lines are made anew each frame, so the old ones must go first or they would pile up.
    memoryText_.clear();
    showLine(5, fmt::format("MemUsage: {}", usage.heapBytes / 1024));
    showLine(20, fmt::format("TexMem:   {:.1f}/{}", usage.textureBytes / 1e6, usage.maxTextureSize));
    memoryText_.toFront();
}

}  // namespace dashlings
