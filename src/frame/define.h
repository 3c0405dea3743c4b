#pragma once

#include "engine/geometry.h"
#include "engine/time.h"

namespace dashlings {

inline constexpr float wWidth = kContentArea.width();
inline constexpr float wHeight = kContentArea.height();
inline constexpr float wCenterX = kContentArea.centre().x;
inline constexpr float wCenterY = kContentArea.centre().y;

/// The artwork is drawn for a screen 640 high.
inline constexpr float refScale = wHeight / 640;
/// For the clothes of the "p" characters.
inline constexpr float refScale2 = refScale * 1.25f;

/// A point given in fractions of the screen's width and height.
constexpr Vec2 screenPoint(float across, float down) {
    return {across * wWidth, down * wHeight};
}

namespace define {
inline constexpr double version = 1.2;
inline constexpr int fps = kFramesPerSecond;
/// This game's number among its maker's.
inline constexpr int app_No = 12;
}  // namespace define

}  // namespace dashlings
