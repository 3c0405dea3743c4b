#pragma once

#include "frame/images.h"
#include "menus/lettering.h"

namespace dashlings::menus {

/// A price in gold, on its plate.
inline void drawPriceTag(const Group& parent, int price, Vec2 position) {
    newArtwork(parent, "image/shop/price.png", position);
    newDigits(parent, price, position + Vec2{8, 0}, {.scale = 0.5f, .room = 40});
}

}  // namespace dashlings::menus
