#pragma once

#include <functional>
#include <optional>

#include "desktop/graphics/bitmap.h"
#include "engine/platform/graphics.h"

namespace dashlings::desktop {

class DesktopGraphics;

/// Shapes and text that stay sharp: they are painted at the resolution they are shown at, and kept until that changes.
class Drawing {
public:
    /// `paint` works in content units from the drawing's top left corner.
    Drawing(DesktopGraphics& graphics, std::function<void(cairo_t*)> paint)
        : graphics_(graphics), paint_(std::move(paint)) {}

    /// The drawing is as large as the placement's box.
    void draw(const Placement& placement);
    /// Has it painted anew when it is next drawn.
    void invalidate() { bitmap_.reset(); }

private:
    void repaint();

    DesktopGraphics& graphics_;
    std::function<void(cairo_t*)> paint_;
    std::optional<Bitmap> bitmap_;
    Rect painted_;  ///< What the bitmap holds: everything, unless that is much more than the screen shows.
    Vec2 pixelsPerUnit_;
};

}  // namespace dashlings::desktop
