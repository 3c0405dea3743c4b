#pragma once

#include "engine/geometry.h"

namespace dashlings::menus {

inline constexpr Vec2 kShopCentre{153, 153};
inline constexpr int kShopColumns = 3;
inline constexpr int kItemsPerPage = 2 * kShopColumns;

/// The place of a page's item number `index`, from 0, row by row.
constexpr Vec2 gridPlace(int index, float firstRowY, float rowHeight) {
    const int row = index / kShopColumns;
    return {kShopCentre.x + 80 * (index % kShopColumns - 1), firstRowY + rowHeight * row};
}

}  // namespace dashlings::menus
