#pragma once

#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <cairo.h>

#include "desktop/owned.h"
#include "engine/geometry.h"

namespace dashlings::desktop {

/// One font file. Its measures are unhinted, so a text is laid out alike in a window of any size.
class Typeface {
public:
    /// In ems, as the game's font has them.
    static constexpr float kLineHeight = 1.45f;
    static constexpr float kAscent = 1.1f;

    /// Throws StartupError if the file is missing.
    explicit Typeface(const std::filesystem::path& file);

    float width(std::u32string_view text, float size) const;
    /// Paints one line in the current colour.
    void paint(cairo_t* cairo, std::u32string_view text, float size, Vec2 topLeft) const;

private:
    struct Glyph {
        unsigned long index = 0;
        float advance = 0;  ///< In ems.
    };
    const Glyph& glyph(char32_t character) const;

    Owned<cairo_font_options_t, cairo_font_options_destroy> options_;
    Owned<cairo_scaled_font_t, cairo_scaled_font_destroy> measured_;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

/// The system font.
struct Fonts {
    Fonts();

    const Typeface& face(bool isBold) const { return isBold ? bold : normal; }

    Typeface normal;
    Typeface bold;
};

}  // namespace dashlings::desktop
