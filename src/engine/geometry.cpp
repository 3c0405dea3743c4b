/*
 * Builds affine maps from position, scale and angle, and finds the box around a mapped rectangle.
 */
#include "engine/geometry.h"

#include <cmath>
#include <numbers>

namespace dashlings {

Transform Transform::of(Vec2 position, Vec2 scale, float degrees) {
    // Reduced first so that 360 or 720 becomes exactly 0; rounded radians would leave a tiny sine
    // and isUpright would fail.
    const float turn = std::fmod(degrees, 360.0f);
    if (turn == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float radians = turn * std::numbers::pi_v<float> / 180;
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
}

Rect Transform::apply(const Rect& rect) const {
    // Starts from a real corner, as an empty Rect would pull the origin into the box.
    Rect box = Rect::at(apply(Vec2{rect.left, rect.top}), {});
    for (const Vec2 corner : {Vec2{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}}) {
        box = box.unionWith(Rect::at(apply(corner), {}));
    }
    return box;
}

}  // namespace dashlings
