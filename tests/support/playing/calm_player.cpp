/*
 * Steers a game towards the next race by looking at it afresh, with no plan kept between looks.
 * Each frame updates the wait and lets the pilot tap; now and then one step is taken, where alerts
 * come before windows and windows before the screens beneath them. The race screen is told apart
 * by the wait alone.
 */
#include "support/playing/calm_player.h"

#include <algorithm>

#include "support/playing/whole_game.h"

namespace dashlings::test {
namespace {

constexpr int kFramesPerLook = 12;
/// A lobby that never reached the room service waits for ever, and a player takes its home button.
constexpr Millis kLobbyPatience = 40s;
constexpr char kHome[] = "image/menu/menu_home.png";
constexpr char kMatch[] = "image/menu/bt_match.png";

}  // namespace

void CalmPlayer::play(GameDevice& device) {
    const race::RaceWorld* race = raceOn(device.gm());
    // Falls back to zero once a race is on or the screen changes, so above zero means the lobby or
    // the result.
    waited_ = device.isOn(ScreenId::Game) && !race ? waited_ + kFrameTime : 0ms;
    pilot_.tap(device, race);
    // A chance in each frame, so twelve frames is the average gap and not a fixed one.
    if (random_.oneIn(kFramesPerLook)) findTheWay(device);
}

void CalmPlayer::findTheWay(GameDevice& device) {
    if (!device.platform.ui().alerts.empty()) {
        device.platform.ui().closeAlert();
    } else if (device.gm().ra.isShowWindow()) {
        device.platform.send(KeyEvent{Key::Back, KeyPhase::Down});
    } else if (device.isOn(ScreenId::Top)) {
        leaveTitle(device);
    } else if (device.isOn(ScreenId::Home)) {
        leaveHome(device);
    } else if (device.isOn(ScreenId::Rank)) {
        tapFirstOf(device, {"image/ranking/gohome.png"});
    } else if (waited_ > kLobbyPatience) {
        // The result's button still goes first; the lobby's home button is tried only after the
        // long wait.
        tapFirstOf(device, {kGoHome, kHome});
    } else if (waited_ > 0ms) {
        tapFirstOf(device, {kGoHome});
    }
}

void CalmPlayer::leaveTitle(GameDevice& device) {
    if (const auto field = device.platform.ui().textField.lock()) field->typed = std::to_string(random_.roll(99999));
    tapFirstOf(device, {"image/news/close.png", "image/ui/name_send.png", "image/ui/tap1.png"});
}

void CalmPlayer::leaveHome(GameDevice& device) {
    // One tap a look: what covers the home screen goes before the match button.
    if (tapFirstOf(device, {"OK", "image/menu/rep_win.png"})) return;
    if (device.shows("image/menu/bt_match_n.png")) {
        tapFirstOf(device, {"image/menu/right.png"});  // This character has not been bought.
    } else {
        // The home button comes last, for when neither match button is shown.
        tapFirstOf(device, {kMatch, "image/menu/bt_match_h.png", kHome});
    }
}

bool CalmPlayer::tapFirstOf(GameDevice& device, std::initializer_list<const char*> names) {
    const auto shown = std::ranges::find_if(names, [&](const char* name) { return device.shows(name); });
    if (shown != names.end()) device.tap(*shown);
    return shown != names.end();
}

}  // namespace dashlings::test
