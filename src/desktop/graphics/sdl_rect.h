/*
 * Converts a rectangle to SDL's integers by dropping fractions, which loses nothing on whole
 * pixels.
 */
#pragma once

#include <SDL_rect.h>

#include "engine/geometry.h"

namespace dashlings::desktop {

inline SDL_Rect toSdl(const Rect& area) {
    return {static_cast<int>(area.left), static_cast<int>(area.top), static_cast<int>(area.width()),
            static_cast<int>(area.height())};
}

}  // namespace dashlings::desktop
