#pragma once

#include "frame/images.h"
#include "race/rules/item_tables.h"

namespace dashlings::race {

/// The item in the hands of a carrying figure that is centred on the origin of `parent`.
inline DisplayObject drawHeldItem(const Group& parent, ItemIcon icon, CharaKind kind) {
    const Vec2 hands = kind == CharaKind::Egg ? Vec2{-3, -22} : Vec2{20, -17};
    return newArtwork(parent, pictureOf(icon), hands).setScale(0.3f * refScale);
}

}  // namespace dashlings::race
