#pragma once

// What things cost. The characters' own prices are in their table.

#include <span>
#include <string_view>

#include "engine/platform.h"
#include "frame/run_state.h"
#include "frame/save/sections.h"

namespace dashlings::menus {

/// In gold. `number` runs from 1 to the kind's item count.
int itemPrice(EquipmentKind kind, int number);

/// In gold, from `level` to the next.
constexpr int levelUpCost(int level) {
    return level * 20;
}

/// Of the store's six products, in the characters of numberDraw.
std::span<const std::string_view> packPriceLabels(DeviceKind device, Language lang);

}  // namespace dashlings::menus
