/*
 * Plain arithmetic on rectangles and transforms, with no state of its own, that places pictures on
 * whole pixels.
 */
#include "desktop/graphics/canvas.h"

#include <cmath>

namespace dashlings::desktop {

Rect toWholePixels(const Rect& area, float slack) {
    // Not quite a half: centred pictures often lie on exact halves, where the slack would widen them.
    constexpr float kRounding = 0.45f;
    // Without slack, 10.5 becomes floor(10.95) = 10 and 10.6 becomes 11. All four edges round the
    // same way, so a shared edge lands on one pixel for both neighbours.
    return {std::floor(area.left + kRounding - slack), std::floor(area.top + kRounding - slack),
            std::floor(area.right + kRounding + slack), std::floor(area.bottom + kRounding + slack)};
}

Transform inverse(const Transform& transform) {
    const auto& [x, y, origin] = transform;
    const float factor = 1 / (x.x * y.y - y.x * x.y);
    Transform back{Vec2{y.y, -x.y} * factor, Vec2{-y.x, x.x} * factor, {}};
    // Only the axes are inverted so far: this finds where they take the old origin, and moves it
    // back to zero.
    back.origin = back.apply(origin) * -1;
    return back;
}

Vec2 scaleOf(const Transform& transform) {
    return {std::hypot(transform.xAxis.x, transform.xAxis.y), std::hypot(transform.yAxis.x, transform.yAxis.y)};
}

Transform stretch(const Rect& from, const Rect& to) {
    const Vec2 scale{to.width() / from.width(), to.height() / from.height()};
    return {{scale.x, 0}, {0, scale.y}, {to.left - from.left * scale.x, to.top - from.top * scale.y}};
}

}  // namespace dashlings::desktop
