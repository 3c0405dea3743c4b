/*
 * Draws stamps with the processor, through pixman, onto pixels that the canvas borrows and that
 * must outlive it. `draw` maps canvas pixels back into the bitmap and composites an upright one
 * patch by patch. `fill` lays a solid colour over the cover, through a mask of two triangles if
 * the stamp is turned.
 */
#include "desktop/graphics/software_canvas.h"

#include <cmath>

namespace dashlings::desktop {
namespace {

using Image = Owned<pixman_image_t, pixman_image_unref>;

Image imageOf(const Bitmap& bitmap) {
    return Image(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, bitmap.width(), bitmap.height(), bitmap.row(0), bitmap.pitch()));
}

Image solid(Color color, float alpha) {
    // Multiplying by 0x101 spreads 8 bits over 16, so 0xFF becomes 0xFFFF and 0x80 becomes 0x8080.
    // Alpha goes into the colours as well, as premultiplied blending expects.
    const auto channel = [&](int value) { return static_cast<std::uint16_t>(value * 0x101 * alpha); };
    const pixman_color_t premultiplied{channel(color.r), channel(color.g), channel(color.b), channel(0xFF)};
    return Image(pixman_image_create_solid_fill(&premultiplied));
}

/// Fails if the map is too extreme for pixman's fixed-point numbers.
bool setTransform(pixman_image_t* source, const Transform& toSource) {
    const auto& [x, y, origin] = toSource;
    const pixman_f_transform exact{{{x.x, y.x, origin.x}, {x.y, y.y, origin.y}, {0, 0, 1}}};
    pixman_transform fixed;
    return pixman_transform_from_pixman_f_transform(&fixed, &exact) && pixman_image_set_transform(source, &fixed) &&
           pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
}

// Exact comparison will do, because `snapped` has already rounded stamps shown at their own size.
// Mirrored ones fail it and take the filtered way.
bool isPixelForPixel(const Transform& transform) {
    const auto& [x, y, origin] = transform;
    return x == Vec2{1, 0} && y == Vec2{0, 1} && origin == Vec2{std::floor(origin.x), std::floor(origin.y)};
}

/// Lays `source` on `area` of `target`, with the source's origin at `origin`.
void composite(pixman_op_t operation, const Image& source, const Image& mask, const Image& target, const Rect& area,
               Vec2 origin) {
    if (area.isEmpty()) return;
    // With the origin at 10 and an area that starts at 14, reading begins at the source's pixel 4.
    // The mask is read from its own corner, wherever the area lies.
    pixman_image_composite32(operation, source.get(), mask.get(), target.get(), area.left - origin.x,
                             area.top - origin.y, 0, 0, area.left, area.top, area.width(), area.height());
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(const Bitmap& target) : target_(imageOf(target)) {}

// The format has no alpha channel, so the target counts as opaque.
SoftwareCanvas::SoftwareCanvas(void* pixels, int width, int height, int pitch)
    : target_(pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, static_cast<std::uint32_t*>(pixels), pitch)) {}

Size SoftwareCanvas::size() const {
    return {static_cast<float>(pixman_image_get_width(target_.get())),
            static_cast<float>(pixman_image_get_height(target_.get()))};
}

void SoftwareCanvas::draw(Bitmap& bitmap, const Stamp& stamp) {
    const Image source = imageOf(bitmap);
    const Image mask = stamp.alpha < 1 ? solid(kWhite, stamp.alpha) : nullptr;
    const bool isPlainCopy = isPixelForPixel(stamp.toPixels);
    const Vec2 origin = isPlainCopy ? stamp.toPixels.origin : Vec2{stamp.cover.left, stamp.cover.top};
    // Pixman wants the map from target to source, hence the inverse. The source is laid at the
    // cover's corner, and the translation by `origin` makes up for that.
    if (!isPlainCopy && !setTransform(source.get(), inverse(stamp.toPixels) * Transform{.origin = origin})) return;

    // Beyond its edges a turned bitmap reads as clear, so the filter smooths its outline against
    // what lies below.
    if (!stamp.toPixels.isUpright()) {
        composite(PIXMAN_OP_OVER, source, mask, target_, stamp.cover, origin);
        return;
    }
    // Edge pixels repeat outwards, or they would fade and leave a seam between tiles.
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
    for (const Bitmap::Patch& patch : bitmap.patches()) {
        // Patches that meet still meet after rounding. Those on the bitmap's border reach past it,
        // so cutting them to the cover also fills the pixels that slack added.
        const Rect area = toWholePixels(stamp.toPixels.apply(patch.area)).intersection(stamp.cover);
        // Opaque pixels at full alpha simply replace the target, which spares reading and blending
        // it.
        composite(patch.isOpaque && !mask ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, source, mask, target_, area, origin);
    }
}

void SoftwareCanvas::fill(Color color, const Stamp& stamp) {
    Image shape;
    if (!stamp.toPixels.isUpright()) {
        const auto corner = [&](float x, float y) {
            constexpr float kLimit = 30000;  // Of a fixed-point number.
            // Measured from the cover's corner, because the mask is only as large as the cover.
            const Vec2 point = stamp.toPixels.apply(Vec2{x, y}) - Vec2{stamp.cover.left, stamp.cover.top};
            return pixman_point_fixed_t{pixman_double_to_fixed(std::clamp(point.x, -kLimit, kLimit)),
                                        pixman_double_to_fixed(std::clamp(point.y, -kLimit, kLimit))};
        };
        const pixman_triangle_t halves[] = {{corner(0, 0), corner(1, 0), corner(1, 1)},
                                            {corner(0, 0), corner(1, 1), corner(0, 1)}};
        // Given no pixels, pixman allocates the mask itself and clears it, so only the triangles
        // let colour through. Without a mask, an upright stamp fills its whole cover.
        shape.reset(pixman_image_create_bits(PIXMAN_a8, stamp.cover.width(), stamp.cover.height(), nullptr, 0));
        pixman_add_triangles(shape.get(), 0, 0, std::size(halves), halves);
    }
    composite(PIXMAN_OP_OVER, solid(color, stamp.alpha), shape, target_, stamp.cover, {});
}

}  // namespace dashlings::desktop
