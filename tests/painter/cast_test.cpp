/*
 * Renders the painter's pictures to PNG, reads them back through cairo and judges them by how many
 * opaque enough pixels lie in a rectangle. One test cuts the player pictures from the catalogue
 * into frames and looks along the four edges of each frame and then over its whole area. The other
 * draws what is left of a starting layer behind a bought one and expects nothing visible to
 * remain.
 */
#include <cstdint>
#include <cstring>
#include <memory>

#include <cairo.h>
#include <gtest/gtest.h>

#include "painter/cast/figure.h"
#include "painter/cast/poses.h"
#include "painter/cast/stencil.h"
#include "painter/families.h"
#include "painter/render.h"

namespace dashlings::art::cast {
namespace {

/// The soft rim of an ink line may touch an edge unseen.
constexpr uint32_t kVisibleAlpha = 160;

class Pixels {
public:
    // Cairo asks for the PNG in pieces, so `next` has to remember the place between calls. Its
    // address goes in as the closure, and `cursor` refers back to it, so each advance carries over
    // to the following read.
    explicit Pixels(const std::string& document) {
        const std::string png = renderPng(document);
        const char* next = png.data();
        const auto read = [](void* from, unsigned char* bytes, unsigned length) {
            auto& cursor = *static_cast<const char**>(from);
            std::memcpy(bytes, cursor, length);
            cursor += length;
            return CAIRO_STATUS_SUCCESS;
        };
        surface_.reset(cairo_image_surface_create_from_png_stream(read, &next));
    }

    int width() const { return cairo_image_surface_get_width(surface_.get()); }
    int height() const { return cairo_image_surface_get_height(surface_.get()); }

    // Counts pixels whose alpha, the top byte of a 32-bit pixel, is above the threshold: 160 does
    // not count, 161 does. Indexing by `y * width() + x` relies on rows of four-byte pixels
    // without padding, and the rectangle must lie inside the picture, as nothing clips it.
    int visibleIn(int left, int top, int columns, int rows) const {
        const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_.get()));
        int count = 0;
        for (int y = top; y < top + rows; ++y) {
            for (int x = left; x < left + columns; ++x) count += pixels[y * width() + x] >> 24 > kVisibleAlpha;
        }
        return count;
    }

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_{nullptr, cairo_surface_destroy};
};

TEST(Cast, NoLayerIsBlankOrCutOffByItsFrame) {
    Catalogue catalogue(DASHLINGS_ART_SOURCES);
    addCast(catalogue);
    for (const auto& [path, svg] : catalogue.pictures()) {
        if (!path.starts_with("image/player/")) continue;
        const Pixels pixels(svg);
        // These pictures are strips of `kRunFrames` equal frames side by side, so each frame is
        // measured by itself. Taken as one picture, a strip could hide a blank frame or a cut at
        // an inner border.
        const int frames = path.find("/run") != path.npos || path.ends_with("/mada.png") ? kRunFrames : 1;
        const int width = pixels.width() / frames;
        const int height = pixels.height();
        for (int frame = 0; frame < frames; ++frame) {
            const int x = frame * width;
            // Gathers the findings for one frame, so that a single failure names all the edges
            // that were touched.
            std::string cuts;
            if (pixels.visibleIn(x, 0, 1, height) > 0) cuts += " left";
            if (pixels.visibleIn(x + width - 1, 0, 1, height) > 0) cuts += " right";
            if (pixels.visibleIn(x, 0, width, 1) > 0) cuts += " top";
            if (pixels.visibleIn(x, height - 1, width, 1) > 0) cuts += " bottom";
            if (pixels.visibleIn(x, 0, width, height) == 0) cuts += " blank";
            EXPECT_TRUE(cuts.empty()) << path << " frame " << frame + 1 << ":" << cuts;
        }
    }
}

// The count must be zero, so `behind` has to leave out the upper layer itself and keep just the
// parts of the lower one that it fails to cover.
TEST(Cast, BoughtWearHidesWhatIsPaintedOnTheBody) {
    Catalogue catalogue(DASHLINGS_ART_SOURCES);
    const auto showsThrough = [](const Svg& under, const Svg& over) {
        const Pixels pixels(document({200, 240}, placed(behind(under, over), 100, 230)));
        return pixels.visibleIn(0, 0, pixels.width(), pixels.height());
    };
    for (const Character* character : {&kRunner, &kBear}) {
        const Figure figure(catalogue, *character, posesOf(*character).stand);
        for (int n = 2; n <= kShoesCount; ++n) {
            EXPECT_EQ(showsThrough(figure.shoes(1), figure.shoes(n)), 0) << character->name << " shoes " << n;
        }
        // The character test sits in the loop condition, so for a character that is not an egg the
        // loop ends before its first round and clothes go unchecked.
        for (int n = 2; character->isEgg() && n <= kClothesCount; ++n) {
            EXPECT_EQ(showsThrough(figure.clothes(1), figure.clothes(n)), 0) << "headgear " << n;
        }
    }
}

}  // namespace
}  // namespace dashlings::art::cast
