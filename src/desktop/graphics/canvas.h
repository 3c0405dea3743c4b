#pragma once

#include "desktop/graphics/bitmap.h"
#include "engine/geometry.h"

namespace dashlings::desktop {

/// Where a bitmap or a unit square goes on a canvas.
struct Stamp {
    Transform toPixels;
    Rect cover;  ///< The whole pixels it may touch, within the canvas and the clip. An upright stamp fills them.
    float alpha;
};

/// Something to draw on, measured in pixels.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual Size size() const = 0;
    virtual void draw(Bitmap& bitmap, const Stamp& stamp) = 0;
    virtual void fill(Color color, const Stamp& stamp) = 0;
};

/// What puts frames into a window.
class Presenter {
public:
    virtual ~Presenter() = default;

    /// Black, and good until `present`.
    virtual Canvas& beginFrame() = 0;
    virtual void present() = 0;
};

/// Rounds each edge by itself, so rectangles that meet still do. `slack` grows the rectangle first.
Rect toWholePixels(const Rect& area, float slack = 0);

/// Not finite if `transform` flattens the plane.
Transform inverse(const Transform& transform);

/// How long the two axes come out.
Vec2 scaleOf(const Transform& transform);

/// The upright map that puts `from` on `to`.
Transform stretch(const Rect& from, const Rect& to);

}  // namespace dashlings::desktop
