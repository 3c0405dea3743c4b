#pragma once

#include "frame/sprite_cache.h"

namespace dashlings {

/// The ring that answers a tap: hidden until it is shown and played, and hidden again at the end of each run.
Sprite clickImgInit(SpriteCache& sprites, const Group& parent, const Owner& owner);

}  // namespace dashlings
