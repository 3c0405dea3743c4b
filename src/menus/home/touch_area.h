#pragma once

#include "engine/geometry.h"

namespace dashlings::menus {

/// Unlike a button, the parts of the home screen that take taps do not count their edges.
constexpr bool isStrictlyInside(Vec2 point, const Rect& area) {
    return point.x > area.left && point.x < area.right && point.y > area.top && point.y < area.bottom;
}

}  // namespace dashlings::menus
