#include "desktop/graphics/typeface.h"

#include <cairo-ft.h>

#include "desktop/startup_error.h"

namespace dashlings::desktop {
namespace {

constexpr double kMeasuringSize = 1000;

}  // namespace

Typeface::Typeface(const std::filesystem::path& file) : options_(cairo_font_options_create()) {
    cairo_font_options_set_antialias(options_.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options_.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options_.get(), CAIRO_HINT_METRICS_OFF);

    // A pattern that names its file spares fontconfig the search through every font installed.
    const Owned<FcPattern, FcPatternDestroy> pattern(
        FcPatternBuild(nullptr, FC_FILE, FcTypeString, file.c_str(), FC_INDEX, FcTypeInteger, 0, nullptr));
    const Owned<cairo_font_face_t, cairo_font_face_destroy> face(cairo_ft_font_face_create_for_pattern(pattern.get()));
    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, kMeasuringSize, kMeasuringSize);
    cairo_matrix_init_identity(&identity);
    measured_.reset(cairo_scaled_font_create(face.get(), &size, &identity, options_.get()));
    if (cairo_scaled_font_status(measured_.get()) != CAIRO_STATUS_SUCCESS) {
        throw StartupError("cannot load the font " + file.string() + " (it is in the package fonts-mplus)");
    }
}

const Typeface::Glyph& Typeface::glyph(char32_t character) const {
    const auto [entry, isNew] = glyphs_.try_emplace(character);
    if (!isNew) return entry->second;

    FT_Face face = cairo_ft_scaled_font_lock_face(measured_.get());
    const cairo_glyph_t found{face ? FT_Get_Char_Index(face, character < U' ' ? U' ' : character) : 0};
    if (face) cairo_ft_scaled_font_unlock_face(measured_.get());
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(measured_.get(), &found, 1, &extents);
    return entry->second = {found.index, static_cast<float>(extents.x_advance / kMeasuringSize)};
}

float Typeface::width(std::u32string_view text, float size) const {
    float ems = 0;
    for (const char32_t character : text) ems += glyph(character).advance;
    return ems * size;
}

void Typeface::paint(cairo_t* cairo, std::u32string_view text, float size, Vec2 topLeft) const {
    Vec2 pen = topLeft + Vec2{0, kAscent * size};
    std::vector<cairo_glyph_t> placed;
    for (const char32_t character : text) {
        placed.push_back({glyph(character).index, pen.x, pen.y});
        pen.x += glyph(character).advance * size;
    }
    cairo_set_font_face(cairo, cairo_scaled_font_get_font_face(measured_.get()));
    cairo_set_font_options(cairo, options_.get());
    cairo_set_font_size(cairo, size);
    // As outlines: Cairo would put ready-made glyphs on whole pixels, which spaces small text unevenly.
    cairo_glyph_path(cairo, placed.data(), placed.size());
    cairo_fill(cairo);
}

Fonts::Fonts() : normal(DASHLINGS_FONTS "/Mplus2-Medium.otf"), bold(DASHLINGS_FONTS "/Mplus2-ExtraBold.otf") {}

}  // namespace dashlings::desktop
