/*
 * Small helpers that set cairo's colour, trace rounded boxes, and fill or clip with them.
 */
#include "desktop/graphics/shapes.h"

#include <numbers>

namespace dashlings::desktop {

void setColor(cairo_t* cairo, Color color, float alpha) {
    cairo_set_source_rgba(cairo, color.r / 255.0, color.g / 255.0, color.b / 255.0, alpha);
}

void addRoundedBox(cairo_t* cairo, const Rect& box, float radius) {
    // With no path pending, an empty box makes `fillBox` paint nothing and `clipTo` shut out
    // everything.
    if (box.isEmpty()) return;
    constexpr double kQuarter = std::numbers::pi / 2;
    // A box of 20 by 10 gets a radius of at most 5, beyond which the corners would overlap.
    radius = std::clamp(radius, 0.0f, std::min(box.width(), box.height()) / 2);
    const Rect centres = box.inset(radius);
    // Otherwise cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, centres.right, centres.bottom, radius, 0, kQuarter);
    cairo_arc(cairo, centres.left, centres.bottom, radius, kQuarter, 2 * kQuarter);
    cairo_arc(cairo, centres.left, centres.top, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_arc(cairo, centres.right, centres.top, radius, 3 * kQuarter, 4 * kQuarter);
    cairo_close_path(cairo);
}

void fillBox(cairo_t* cairo, const Rect& box, float radius, Color color, float alpha) {
    setColor(cairo, color, alpha);
    addRoundedBox(cairo, box, radius);
    cairo_fill(cairo);
}

void clipTo(cairo_t* cairo, const Rect& box) {
    addRoundedBox(cairo, box, 0);
    cairo_clip(cairo);
}

}  // namespace dashlings::desktop
