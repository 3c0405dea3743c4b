#pragma once

#include <array>

#include "race/characters/data_chara.h"

namespace dashlings::menus {

/// The widths of one row of the profile, in content units.
struct StatBar {
    float base = 0;
    float bonus = 0;     ///< What the character's levels have added.
    float oneLevel = 0;  ///< The preview of the next level; 0 on the rows that its levels leave alone.
};

/// Top speed, attack, jump force, gold reward and start dash.
std::array<StatBar, 5> statBars(Character character, int level);

}  // namespace dashlings::menus
