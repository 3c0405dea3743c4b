#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <cairo.h>

#include "engine/geometry.h"

struct SDL_Texture;

namespace dashlings::desktop {

/// Pixels as premultiplied ARGB, which is what keeps filtered edges free of dark fringes. A bitmap must not be painted
/// on once it has been drawn: what is derived from its pixels is worked out once.
class Bitmap {
public:
    /// A stretch with something to see in it.
    struct Patch {
        Rect area;  ///< Reaches past the bitmap where it lies on its border.
        bool isOpaque;
    };

    /// All clear.
    Bitmap(int width, int height);
    static std::optional<Bitmap> loadPng(const std::filesystem::path& file);

    /// Shares this one's pixels, and what is known of them if it is the whole. Filtering stops at a part's edges, so
    /// frames of a sheet do not bleed into each other.
    Bitmap part(const Rect& area) const;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// In bytes.
    int pitch() const { return cairo_image_surface_get_stride(surface_.get()); }
    std::uint32_t* row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * (pitch() / 4); }
    /// For painting on a bitmap that is not a part.
    cairo_surface_t* surface() const { return surface_.get(); }

    /// Together they cover all that is not clear, without overlapping.
    const std::vector<Patch>& patches();
    /// The same picture at half the size, for drawing it small.
    Bitmap& half();

    std::shared_ptr<SDL_Texture> texture;  ///< The graphics card's copy, once it has one.

private:
    explicit Bitmap(std::shared_ptr<cairo_surface_t> surface);

    std::shared_ptr<cairo_surface_t> surface_;
    std::uint32_t* pixels_;
    int width_;
    int height_;
    std::optional<std::vector<Patch>> patches_;
    std::unique_ptr<Bitmap> half_;
};

}  // namespace dashlings::desktop
