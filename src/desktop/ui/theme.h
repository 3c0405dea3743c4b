#pragma once

#include "desktop/graphics/shapes.h"

namespace dashlings::desktop {

// The colours of the game's pictures, so that what the platform draws belongs with them.
inline constexpr Color kInk{0x33, 0x25, 0x4A};
inline constexpr Color kFadedInk{0xA3, 0x9B, 0xB2};
inline constexpr Color kCream{0xFF, 0xF6, 0xE0};
inline constexpr Color kCreamShade{0xEB, 0xD9, 0xB4};
inline constexpr Color kGold{0xFF, 0xD2, 0x3F};
inline constexpr Color kGoldShade{0xF0, 0xA0, 0x2A};
inline constexpr Color kBlue{0x3F, 0x8C, 0xFF};

inline constexpr float kOutline = 2;

/// A rounded plate in an ink outline, with a lip of `shade` along its bottom. Returns its face.
inline Rect paintPlate(cairo_t* cairo, const Rect& box, float radius, Color color, Color shade, float lip) {
    Rect face = box.inset(kOutline);
    fillBox(cairo, box, radius, kInk);
    fillBox(cairo, face, radius - kOutline, shade);
    face.bottom -= lip;
    fillBox(cairo, face, radius - kOutline, color);
    return face;
}

}  // namespace dashlings::desktop
