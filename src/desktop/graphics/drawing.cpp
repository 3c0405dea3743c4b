/*
 * Paints a drawing with cairo into a bitmap and reuses it until the scale or the wanted part
 * changes. `draw` works out both, has `repaint` renew the bitmap if needed, and passes it on like
 * any other picture.
 */
#include "desktop/graphics/drawing.h"

#include <cmath>

#include "desktop/graphics/desktop_graphics.h"
#include "desktop/owned.h"

namespace dashlings::desktop {
namespace {

/// No bitmap is wider or higher than this, in pixels.
constexpr float kLongestSide = 8192;

}  // namespace

void Drawing::draw(const Placement& placement) {
    const Transform toContent = placement.transform * Transform{.origin = {placement.box.left, placement.box.top}};
    const Vec2 scale = scaleOf(graphics_.contentToPixels() * toContent);
    if (!std::isnormal(scale.x * scale.y)) return;

    Rect wanted = Rect::at({}, placement.box.size());
    const Size shown = toContent.apply(wanted).size();
    // Something this large is painted only where it shows, which keeps its bitmap small but means
    // painting again as it moves.
    if (shown.width > 2 * kContentArea.width() || shown.height > 2 * kContentArea.height()) {
        wanted = wanted.intersection(inverse(toContent).apply(kContentArea));
    }
    if (wanted.isEmpty()) return;

    if (!bitmap_ || wanted != painted_ || scale != pixelsPerUnit_) {
        painted_ = wanted;
        pixelsPerUnit_ = scale;
        repaint();
    }
    // Taken from the bitmap, whose sides were rounded up: 10.2 units at 2 pixels each make 21
    // pixels, shown 10.5 units wide, so pixels are not squeezed.
    const Size extent{bitmap_->width() / scale.x, bitmap_->height() / scale.y};
    graphics_.draw(*bitmap_, {Rect::at({painted_.left, painted_.top}, extent), toContent, placement.alpha});
}

void Drawing::repaint() {
    const auto pixels = [](float length) { return static_cast<int>(std::min(kLongestSide, std::ceil(length))); };
    bitmap_.emplace(pixels(painted_.width() * pixelsPerUnit_.x), pixels(painted_.height() * pixelsPerUnit_.y));
    const Owned<cairo_t, cairo_destroy> cairo(cairo_create(bitmap_->surface()));
    cairo_scale(cairo.get(), pixelsPerUnit_.x, pixelsPerUnit_.y);
    cairo_translate(cairo.get(), -painted_.left, -painted_.top);
    paint_(cairo.get());
    cairo_surface_flush(bitmap_->surface());
}

}  // namespace dashlings::desktop
