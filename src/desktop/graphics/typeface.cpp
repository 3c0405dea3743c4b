#include "desktop/graphics/typeface.h"

#include <algorithm>

#include <cairo-ft.h>

#include "desktop/startup_error.h"

namespace dashlings::desktop {
namespace {

constexpr double kMeasuringSize = 1000;

cairo_scaled_font_t* load(const std::filesystem::path& file, const cairo_font_options_t* options) {
    // A pattern that names its file spares fontconfig the search through every font installed.
    const Owned<FcPattern, FcPatternDestroy> pattern(
        FcPatternBuild(nullptr, FC_FILE, FcTypeString, file.c_str(), FC_INDEX, FcTypeInteger, 0, nullptr));
    const Owned<cairo_font_face_t, cairo_font_face_destroy> face(cairo_ft_font_face_create_for_pattern(pattern.get()));
    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, kMeasuringSize, kMeasuringSize);
    cairo_matrix_init_identity(&identity);
    return cairo_scaled_font_create(face.get(), &size, &identity, options);
}

/// 0 if the font lacks the character.
unsigned long indexIn(cairo_scaled_font_t* font, char32_t character) {
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    if (!face) return 0;
    const unsigned long index = FT_Get_Char_Index(face, character);
    cairo_ft_scaled_font_unlock_face(font);
    return index;
}

/// A skin tone colours the emoji before it. In outline there is no colour to give, and alone it is drawn as a swatch.
bool isSkinTone(char32_t character) {
    return character >= U'\U0001F3FB' && character <= U'\U0001F3FF';
}

}  // namespace

Typeface::Typeface(std::initializer_list<std::filesystem::path> files) : options_(cairo_font_options_create()) {
    cairo_font_options_set_antialias(options_.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options_.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options_.get(), CAIRO_HINT_METRICS_OFF);

    for (const std::filesystem::path& file : files) {
        if (cairo_scaled_font_status(fonts_.emplace_back(load(file, options_.get())).get()) != CAIRO_STATUS_SUCCESS) {
            throw StartupError("cannot load the font " + file.string() + " (see scripts/packages.txt)");
        }
    }
}

const Typeface::Glyph& Typeface::glyph(char32_t character) const {
    const auto [entry, isNew] = glyphs_.try_emplace(character, Glyph{.font = fonts_.front().get()});
    Glyph& glyph = entry->second;
    if (!isNew) return glyph;

    for (const auto& font : fonts_) {
        if (const unsigned long index = indexIn(font.get(), std::max(character, U' '))) {
            glyph = {font.get(), index};
            break;
        }
    }
    const cairo_glyph_t found{glyph.index};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(glyph.font, &found, 1, &extents);
    glyph.advance = static_cast<float>(extents.x_advance / kMeasuringSize);
    return glyph;
}

float Typeface::width(std::u32string_view text, float size) const {
    float ems = 0;
    for (const char32_t character : text) {
        if (!isSkinTone(character)) ems += glyph(character).advance;
    }
    return ems * size;
}

void Typeface::paint(cairo_t* cairo, std::u32string_view text, float size, Vec2 topLeft) const {
    cairo_set_font_options(cairo, options_.get());
    cairo_set_font_size(cairo, size);
    Vec2 pen = topLeft + Vec2{0, kAscent * size};
    for (const char32_t character : text) {
        if (isSkinTone(character)) continue;
        const auto& [font, index, advance] = glyph(character);
        const cairo_glyph_t placed{index, pen.x, pen.y};
        cairo_set_font_face(cairo, cairo_scaled_font_get_font_face(font));
        // As outlines: Cairo would put ready-made glyphs on whole pixels, which spaces small text unevenly.
        cairo_glyph_path(cairo, &placed, 1);
        pen.x += advance * size;
    }
    cairo_fill(cairo);
}

// DejaVu has the arrows, signs, Greek and Cyrillic that M PLUS lacks, Droid the rarer kanji, and Symbola the emoji
// that players put in their names, in outline as the rest is drawn.
Fonts::Fonts()
    : normal{DASHLINGS_FONTS "/Mplus2-Medium.otf", DASHLINGS_SIGN_FONTS "/DejaVuSans.ttf", DASHLINGS_KANJI_FONT,
             DASHLINGS_EMOJI_FONT},
      bold{DASHLINGS_FONTS "/Mplus2-ExtraBold.otf", DASHLINGS_SIGN_FONTS "/DejaVuSans-Bold.ttf", DASHLINGS_KANJI_FONT,
           DASHLINGS_EMOJI_FONT} {}

}  // namespace dashlings::desktop
