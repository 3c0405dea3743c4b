#pragma once

// What the bottom bars of the home screen, the lobby and the result have in common.

#include <string>
#include <string_view>

#include "frame/buttons.h"
#include "frame/number_draw.h"

namespace dashlings::bar {

inline constexpr Vec2 kCentre{wCenterX, 295};
inline constexpr float kDigitsY = kCentre.y + 1;
/// Seven digits wide: more would reach the coin, so a longer count of gold shrinks.
inline constexpr float kGoldRoom = 7 * 18;

inline constexpr Size kButton = Size{106, 100} * refScale;
inline constexpr Vec2 kLeftEnd{kButton.width / 2, kCentre.y};
inline constexpr Vec2 kRightEnd{wWidth - kButton.width / 2, kCentre.y};

inline constexpr std::string_view kHomeId = "bt_menu_home";

Button newButton(ButtonRegistry& bt, const Group& parent, std::string_view id, const std::string& picture,
                 Vec2 position);
/// Beside the sound switch, which has the right end.
void newHomeButton(ButtonRegistry& bt, const Group& parent);

/// On the badge at the left end.
NumberLabel newEntryPointCount(const Group& parent, int points);
/// Where the home screen and the lobby show it.
void drawRating(const Group& parent, int rate);

}  // namespace dashlings::bar
