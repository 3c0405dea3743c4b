#pragma once

#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <cairo.h>

#include "desktop/owned.h"
#include "engine/geometry.h"

namespace dashlings::desktop {

/// A font, and those that stand in for the characters it lacks. Its measures are unhinted, so a text is laid out alike
/// in a window of any size.
class Typeface {
public:
    /// In ems, as the game's font has them.
    static constexpr float kLineHeight = 1.45f;
    static constexpr float kAscent = 1.1f;

    /// The first file that has a character draws it. Throws StartupError if one is missing.
    explicit Typeface(std::initializer_list<std::filesystem::path> files);

    /// A character that no font has is drawn as a box.
    bool has(char32_t character) const { return glyph(character).index != 0; }
    float width(std::u32string_view text, float size) const;
    /// Paints one line in the current colour.
    void paint(cairo_t* cairo, std::u32string_view text, float size, Vec2 topLeft) const;

private:
    struct Glyph {
        cairo_scaled_font_t* font = nullptr;
        unsigned long index = 0;
        float advance = 0;  ///< In ems.
    };
    const Glyph& glyph(char32_t character) const;

    Owned<cairo_font_options_t, cairo_font_options_destroy> options_;
    std::vector<Owned<cairo_scaled_font_t, cairo_scaled_font_destroy>> fonts_;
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
