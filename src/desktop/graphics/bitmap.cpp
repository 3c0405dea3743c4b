/*
 * Holds a picture's pixels in a shared cairo surface and works out which parts of it are clear,
 * opaque or mixed, as well as a copy at half size. A part is a view of the same pixels, not a
 * copy, and keeps the surface alive. The patches and the half are made on the first call and then
 * kept, so later changes to the pixels do not reach them.
 */
#include "desktop/graphics/bitmap.h"

#include <algorithm>
#include <span>

#include <sys/mman.h>
#include <unistd.h>

namespace dashlings::desktop {
namespace {

constexpr int kTileSize = 32;
/// How far outside a tile the filter may read, in pixels.
constexpr int kFilterReach = 2;

enum class Cover { Clear, Mixed, Opaque };

// Takes over the caller's reference; the surface is destroyed with the last bitmap that uses it.
std::shared_ptr<cairo_surface_t> shared(cairo_surface_t* surface) {
    return {surface, cairo_surface_destroy};
}

// Looks beyond the tile by the filter's reach, so a clear tile with colour two pixels away counts
// as mixed. The tile at 32 reads columns 30 to 65, cut off at the picture's edges.
Cover coverOfTile(const Bitmap& bitmap, int left, int top) {
    const int from = std::max(0, left - kFilterReach);
    const int to = std::min(bitmap.width(), left + kTileSize + kFilterReach);
    const int bottom = std::min(bitmap.height(), top + kTileSize + kFilterReach);
    std::uint32_t inAny = 0;
    std::uint32_t inAll = ~0u;
    for (int y = std::max(0, top - kFilterReach); y < bottom; ++y) {
        const std::uint32_t* row = bitmap.row(y);
        for (int x = from; x < to; ++x) {
            inAny |= row[x];
            inAll &= row[x];
        }
    }
    // `inAny` is zero only if every pixel is, and the top byte of `inAll`, the alpha, stays 0xFF
    // only if every pixel is opaque.
    return inAny == 0 ? Cover::Clear : inAll >> 24 == 0xFF ? Cover::Opaque : Cover::Mixed;
}

/// Extends the patch right above `patch` instead, if that is alike.
void addPatch(std::vector<Bitmap::Patch>& patches, const Bitmap::Patch& patch) {
    // Comparing floats exactly works here because equal edges come from the same whole numbers.
    const auto above = std::ranges::find_if(patches, [&](const Bitmap::Patch& other) {
        return other.isOpaque == patch.isOpaque && other.area.bottom == patch.area.top &&
               other.area.left == patch.area.left && other.area.right == patch.area.right;
    });
    if (above == patches.end()) {
        patches.push_back(patch);
    } else {
        above->area.bottom = patch.area.bottom;
    }
}

std::vector<Bitmap::Patch> findPatches(const Bitmap& bitmap) {
    // Edges on the picture's border move a tile outwards, and inner ones stay: at a width of 100,
    // 0 becomes -32, 96 stays, and 128 becomes 132.
    const auto edge = [](int at, int end) {
        return static_cast<float>(at == 0 ? -kTileSize : at >= end ? end + kTileSize : at);
    };
    const int width = bitmap.width();
    const int height = bitmap.height();
    std::vector<Bitmap::Patch> patches;
    for (int top = 0; top < height; top += kTileSize) {
        Cover run = Cover::Clear;
        // Takes one step past the right border, where the cover counts as clear, to close a run
        // that reaches it. In a picture 96 wide, a row of opaque, opaque and mixed gives an opaque
        // patch from -32 to 64 and a mixed one from 64 to 128.
        for (int left = 0, runStart = 0; left < width + kTileSize; left += kTileSize) {
            const Cover cover = left < width ? coverOfTile(bitmap, left, top) : Cover::Clear;
            if (cover == run) continue;
            const Rect area{edge(runStart, width), edge(top, height), edge(left, width), edge(top + kTileSize, height)};
            if (run != Cover::Clear) addPatch(patches, {area, run == Cover::Opaque});
            run = cover;
            runStart = left;
        }
    }
    return patches;
}

/// Half of a hill's picture is empty sky. A page given back to the system still reads as zeros, but takes no memory.
void releaseClearPages(const Bitmap& bitmap) {
    const std::size_t page = sysconf(_SC_PAGESIZE);
    void* start = bitmap.row(0);
    std::size_t bytes = static_cast<std::size_t>(bitmap.pitch()) * bitmap.height();
    // Moves `start` up to a page boundary, as madvise demands, and fails if no whole page is left.
    // The incomplete pages at either end are left alone, since they may hold other data.
    if (!std::align(page, page, start, bytes)) return;

    auto* const pixels = static_cast<std::uint32_t*>(start);
    const std::size_t step = page / sizeof *pixels;
    const std::size_t pages = bytes / page;
    const auto isClear = [&](std::size_t n) {
        return std::ranges::none_of(std::span(pixels + n * step, step), std::identity{});
    };
    // `end` stops at a page with content, which the step then skips. If only the third of four
    // pages has content, the first two are released in one call and the fourth in another.
    for (std::size_t first = 0, end = 0; first < pages; first = ++end) {
        while (end < pages && isClear(end)) ++end;
        if (end > first) madvise(pixels + first * step, (end - first) * page, MADV_DONTNEED);
    }
}

/// Channel by channel.
std::uint32_t average(std::uint32_t a, std::uint32_t b) {
    // Adds the bits that both share to half of those that differ. The mask drops the lowest bit of
    // each channel, which the shift would otherwise push into its neighbour. Channels of 5 and 8
    // give 6, rounded down.
    return (a & b) + (((a ^ b) & 0xFEFEFEFE) >> 1);
}

}  // namespace

Bitmap::Bitmap(int width, int height)
    : Bitmap(shared(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))) {}

Bitmap::Bitmap(std::shared_ptr<cairo_surface_t> surface)
    : surface_(std::move(surface)),
      pixels_(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_.get()))),
      width_(cairo_image_surface_get_width(surface_.get())),
      height_(cairo_image_surface_get_height(surface_.get())) {}

std::optional<Bitmap> Bitmap::loadPng(const std::filesystem::path& file) {
    auto surface = shared(cairo_image_surface_create_from_png(file.c_str()));
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // asked.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    Bitmap bitmap(std::move(surface));
    releaseClearPages(bitmap);
    return bitmap;
}

Bitmap Bitmap::part(const Rect& area) const {
    const Rect inside = area.intersection(Rect::at({}, size()));
    // An area wholly outside gives a bitmap without pixels.
    if (inside.isEmpty()) return {0, 0};
    Bitmap part(surface_);
    part.pixels_ = row(static_cast<int>(inside.top)) + static_cast<int>(inside.left);
    part.width_ = static_cast<int>(inside.width());
    part.height_ = static_cast<int>(inside.height());
    // Patches are measured from the bitmap's own corner and end at its borders, so they carry over
    // only if the part is the whole.
    if (part.pixels_ == pixels_ && part.size() == size()) part.patches_ = patches_;
    return part;
}

const std::vector<Bitmap::Patch>& Bitmap::patches() {
    if (!patches_) patches_ = findPatches(*this);
    return *patches_;
}

Bitmap& Bitmap::half() {
    if (half_) return *half_;
    // Rounds up, so an odd last column or row is kept: 5 pixels become 3, the last of them
    // averaged with itself.
    half_ = std::make_unique<Bitmap>((width_ + 1) / 2, (height_ + 1) / 2);
    for (int y = 0; y < height_; y += 2) {
        const std::uint32_t* upper = row(y);
        const std::uint32_t* lower = row(std::min(y + 1, height_ - 1));
        std::uint32_t* out = half_->row(y / 2);
        for (int x = 0; x < width_; x += 2) {
            const int next = std::min(x + 1, width_ - 1);
            // Cairo's colours are already multiplied by their alpha, so clear pixels do not tint
            // the average.
            out[x / 2] = average(average(upper[x], upper[next]), average(lower[x], lower[next]));
        }
    }
    return *half_;
}

}  // namespace dashlings::desktop
