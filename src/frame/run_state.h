#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/platform/clock.h"

namespace dashlings {

enum class Language { Japanese, Other };

/// What the player is doing, as far as suspending and resuming care.
enum class Activity {
    Menus = 0,
    Race = 1,
    GoldPage = 9,  ///< Paying takes the player out of the game, and coming back must not restart it.
};

/// What the screens share and nothing saves. The boot screen makes it afresh.
struct RunState {
    Activity state = Activity::Menus;
    Language lang = Language::Other;
    /// The game server's clock minus the device's; 0 until the server has told.
    EpochSeconds timelag = 0;
    /// The most players allowed in online matches at once.
    std::optional<int> overNum;
    /// Divides a computer racer's rating into its daily score cap; 0 for no cap.
    int cpuScoreNum = 0;

    bool isJapanese() const { return lang == Language::Japanese; }

    /// The text in the player's language.
    std::string pick(std::string japanese, std::string english) const {
        return isJapanese() ? std::move(japanese) : std::move(english);
    }

    EpochSeconds serverTime(const Clock& clock) const { return clock.deviceTime() + timelag; }
};

}  // namespace dashlings
