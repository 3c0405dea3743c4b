/*
 * Turns SVG text into the bytes of a PNG, with librsvg drawing on a cairo surface in memory.
 * `renderPng` parses the document, asks for its size, draws it and passes the surface to `encode`.
 * Each call has its own handle, surface and canvas and shares no state with others, and errors of
 * both libraries come out as exceptions.
 */
#include "painter/render.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace dashlings::art {
namespace {

// Ties a C object to its release function, so it is freed on an exception too. A null pointer is
// never released.
template <typename T, typename Release>
auto owned(T* pointer, Release* release) {
    return std::unique_ptr<T, Release*>(pointer, release);
}

[[noreturn]] void fail(GError* error) {
    // The exception copies the message before the error is freed at the end of the statement.
    throw std::runtime_error(owned(error, g_error_free)->message);
}

std::string encode(cairo_surface_t* surface) {
    std::string png;
    // Cairo hands over the PNG in chunks, so each is appended. The lambda captures nothing, as it
    // must become a plain C function pointer; the string arrives through `to`.
    const auto append = [](void* to, const unsigned char* bytes, unsigned length) {
        static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(bytes), length);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append, &png);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
    return png;
}

}  // namespace

std::string renderPng(const std::string& document) {
    GError* error = nullptr;
    const auto* bytes = reinterpret_cast<const guint8*>(document.data());
    const auto svg = owned(rsvg_handle_new_from_data(bytes, document.size(), &error), g_object_unref);
    if (!svg) fail(error);

    RsvgRectangle area{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(svg.get(), &area.width, &area.height)) {
        throw std::runtime_error("the <svg> element needs a width and a height");
    }
    // A new surface is fully transparent, so whatever the drawing leaves bare stays so.
    const auto surface =
        owned(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::lround(area.width), std::lround(area.height)),
              cairo_surface_destroy);
    const auto canvas = owned(cairo_create(surface.get()), cairo_destroy);
    if (!rsvg_handle_render_document(svg.get(), canvas.get(), &area, &error)) fail(error);
    return encode(surface.get());
}

}  // namespace dashlings::art
