/*
 * Turns placements in content units into stamps in pixels and hands them to the canvas that is the
 * current target. `paintOn` sets that target for the length of a callback, `stampFor` does the
 * geometry, and `draw` and `fill` pass its result on. Without a target there is no stamp, so
 * nothing is drawn. Pictures from files are remembered by weak pointers, which lets `usage` count
 * their memory without keeping them alive.
 */
#include "desktop/graphics/desktop_graphics.h"

#include <cmath>
#include <utility>

#include <malloc.h>

#include "desktop/graphics/drawing.h"
#include "desktop/graphics/file_picture.h"
#include "desktop/graphics/software_canvas.h"
#include "desktop/graphics/text_block.h"

namespace dashlings::desktop {
namespace {

/// In pixels. Far along a course, two tiles' common edge is computed this much apart; they overlap rather than gape.
constexpr float kSeamSlack = 0.02f;
/// Drawn smaller than this, a bitmap would lose pixels to the filter, so its half-size copy stands in.
constexpr float kSmallestScale = 0.499f;
constexpr float kCapturePixelsPerUnit = 2;
constexpr int kLargestPicture = 32767;

class TextPicture final : public Picture {
public:
    // The lambda holds `this`, so the object must stay where it was built.
    TextPicture(DesktopGraphics& graphics, TextBlock text)
        : text_(std::move(text)), drawing_(graphics, [this](cairo_t* cairo) { text_.paint(cairo, {}); }) {}

    Size size() const override { return text_.size(); }
    void draw(const Rect&, const Placement& placement) override { drawing_.draw(placement); }

private:
    TextBlock text_;
    Drawing drawing_;
};

// The size test ignores signs, so an axis of -1 passes it like one of 1, and `snapped` keeps the
// sign when it rounds.
bool isAtOwnSize(const Transform& transform) {
    constexpr float kTolerance = 1e-4f;
    return transform.isUpright() && std::abs(std::abs(transform.xAxis.x) - 1) < kTolerance &&
           std::abs(std::abs(transform.yAxis.y) - 1) < kTolerance;
}

/// Moves what is shown at its own size onto whole pixels, where it is sharp and fastest to draw.
Transform snapped(const Transform& transform) {
    const Rect origin = toWholePixels(Rect::at(transform.origin, {}));
    return {{std::round(transform.xAxis.x), 0}, {0, std::round(transform.yAxis.y)}, {origin.left, origin.top}};
}

cairo_status_t appendTo(void* text, const unsigned char* bytes, unsigned count) {
    static_cast<std::string*>(text)->append(bytes, bytes + count);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

DesktopGraphics::DesktopGraphics(std::filesystem::path assets, Files& files)
    : assets_(std::move(assets)), files_(files) {
    // All but the tiniest pictures go straight back to the system. Otherwise the heaps would hoard them.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024);
}

void DesktopGraphics::paintOn(Canvas& canvas, const std::function<void()>& paint) {
    paintOn(canvas, kContentArea, paint);
}

void DesktopGraphics::paintOn(Canvas& canvas, const Rect& area, const std::function<void()>& paint) {
    const Rect pixels = Rect::at({}, canvas.size());
    // The outer target is kept and put back, so a capture can run inside another `paintOn` without
    // disturbing it.
    const Target outer = std::exchange(target_, {&canvas, stretch(area, pixels), pixels});
    paint();
    target_ = outer;
}

std::optional<Stamp> DesktopGraphics::stampFor(Size size, const Placement& placement) const {
    const Rect own = Rect::at({}, size);
    // Applied from right to left: own size to box, box to content, content to pixels. A bitmap 200
    // wide in a box of 100 units, at 2 pixels per unit, gets 200 * 0.5 * 2 = 200 pixels, a scale
    // of 1.
    const Transform toPixels = target_.toPixels * placement.transform * stretch(own, placement.box);
    const Rect box = toPixels.apply(own);
    const Vec2 scale = scaleOf(toPixels);
    // A zero, infinite or NaN scale on either axis shows in the product, and a bad corner shows in
    // the sum, so two tests cover all four numbers.
    if (!target_.canvas || !std::isnormal(scale.x * scale.y) || !std::isfinite(box.left + box.top)) return std::nullopt;

    const Rect cover = toWholePixels(box, toPixels.isUpright() ? kSeamSlack : 1).intersection(target_.clip);
    if (cover.isEmpty()) return std::nullopt;
    return Stamp{isAtOwnSize(toPixels) ? snapped(toPixels) : toPixels, cover, placement.alpha};
}

void DesktopGraphics::draw(Bitmap& bitmap, const Placement& placement) {
    const auto stamp = stampFor(bitmap.size(), placement);
    if (!stamp) return;
    const Vec2 scale = scaleOf(stamp->toPixels);
    // The half-size copy fills the same box at twice the scale, so this repeats until it is large
    // enough: 0.2 becomes 0.4, then 0.8, which is drawn. The larger axis decides, so a picture
    // squeezed only one way keeps its detail along the other. A bitmap of a single pixel ends the
    // recursion.
    if (std::max(scale.x, scale.y) < kSmallestScale && std::max(bitmap.width(), bitmap.height()) > 1) {
        draw(bitmap.half(), placement);
    } else {
        target_.canvas->draw(bitmap, *stamp);
    }
}

void DesktopGraphics::fill(Color color, const Placement& placement) {
    if (const auto stamp = stampFor({1, 1}, placement)) target_.canvas->fill(color, *stamp);
}

void DesktopGraphics::setClip(const Rect& area) {
    if (!target_.canvas) return;
    // Replaces the previous clip instead of narrowing it. Cutting it to the canvas is what keeps
    // each stamp's cover inside.
    target_.clip = toWholePixels(target_.toPixels.apply(area)).intersection(Rect::at({}, target_.canvas->size()));
}

std::shared_ptr<Picture> DesktopGraphics::loadPicture(const std::string& path) {
    const auto size = FilePicture::measure(assets_ / path);
    if (!size) return nullptr;
    const auto picture = std::make_shared<FilePicture>(*this, assets_ / path, *size);
    // Entries of pictures that are gone are dropped whenever one is added, so the list does not
    // grow with every load.
    std::erase_if(pictures_, [](const auto& other) { return other.expired(); });
    pictures_.push_back(picture);
    return picture;
}

std::shared_ptr<Picture> DesktopGraphics::renderText(const std::string& text, const TextStyle& style) {
    return std::make_shared<TextPicture>(*this, TextBlock(fonts_, text, style));
}

bool DesktopGraphics::capture(const Rect& area, const std::function<void()>& paint, Directory directory,
                              std::string_view name) {
    if (area.isEmpty()) return false;
    const Size pixels = area.size() * kCapturePixelsPerUnit;
    // Rounded up, so that an area 100.2 units wide gets 201 pixels for its 200.4.
    const Bitmap bitmap(std::ceil(pixels.width), std::ceil(pixels.height));
    SoftwareCanvas canvas(bitmap);
    paintOn(canvas, area, paint);
    // The canvas wrote to the pixels without cairo's knowledge, so cairo has to be told before it
    // reads them for the PNG.
    cairo_surface_mark_dirty(bitmap.surface());

    std::string png;
    return cairo_surface_write_to_png_stream(bitmap.surface(), appendTo, &png) == CAIRO_STATUS_SUCCESS &&
           files_.write(directory, name, png);
}

Graphics::Usage DesktopGraphics::usage() const {
    std::size_t pictureBytes = 0;
    for (const auto& loaded : pictures_) {
        if (const auto picture = loaded.lock()) pictureBytes += picture->bytes();
    }
    const auto heap = mallinfo2();
    const std::size_t allocated = heap.uordblks + heap.hblkhd;
    // A picture counts with its full decoded size even before it is decoded, so the pictures can
    // add up to more than is allocated. The `min` then makes the rest zero, where an unsigned
    // difference would wrap around.
    return {allocated - std::min(allocated, pictureBytes), pictureBytes, kLargestPicture};
}

}  // namespace dashlings::desktop
