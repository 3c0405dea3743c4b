/*
 * Draws with the graphics card through SDL's renderer, in a presenter that is also its own canvas.
 * Each draw or fill becomes a quad of two triangles, clipped to the stamp's cover. A bitmap is
 * uploaded when it is first drawn and carries its texture from then on. `newGpuPresenter` returns
 * null when this way of drawing does not suit the machine.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include <SDL.h>

#include "desktop/graphics/presenters.h"
#include "desktop/graphics/sdl_rect.h"
#include "desktop/owned.h"

namespace dashlings::desktop {
namespace {

using Renderer = Owned<SDL_Renderer, SDL_DestroyRenderer>;

// The source is added as it is, because its colours already contain their alpha. White at half
// alpha, stored as 128, gives 128 over black; multiplying by alpha again would give 64.
SDL_BlendMode premultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

class GpuPresenter final : public Presenter, private Canvas {
public:
    explicit GpuPresenter(Renderer renderer) : renderer_(std::move(renderer)) {}

    Canvas& beginFrame() override {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer_.get());
        return *this;
    }
    void present() override { SDL_RenderPresent(renderer_.get()); }

private:
    Size size() const override {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }

    void draw(Bitmap& bitmap, const Stamp& stamp) override {
        // If the upload fails, the texture stays null: this draw is skipped and the next one tries
        // again.
        if (!bitmap.texture) upload(bitmap);
        if (bitmap.texture) drawQuad(bitmap.texture.get(), bitmap.size(), kWhite, stamp);
    }

    void fill(Color color, const Stamp& stamp) override { drawQuad(nullptr, {1, 1}, color, stamp); }

    void upload(Bitmap& bitmap) {
        SDL_Texture* texture = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 bitmap.width(), bitmap.height());
        if (!texture) return;
        bitmap.texture.reset(texture, SDL_DestroyTexture);
        SDL_UpdateTexture(texture, nullptr, bitmap.row(0), bitmap.pitch());
        SDL_SetTextureBlendMode(texture, premultipliedBlending());
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }

    void drawQuad(SDL_Texture* texture, Size size, Color color, const Stamp& stamp) {
        // Alpha scales the colours too, so the tint stays premultiplied: white at 0.5 is 127 in
        // all four channels.
        const auto channel = [&](int value) { return static_cast<Uint8>(value * stamp.alpha); };
        const SDL_Color tint{channel(color.r), channel(color.g), channel(color.b), channel(SDL_ALPHA_OPAQUE)};
        const Rect unit{0, 0, 1, 1};
        const Transform placed = stamp.toPixels * stretch(unit, Rect::at({}, size));
        // An upright quad fills the whole pixels of its cover, so neighbours leave no gap. A
        // turned one keeps its exact corners, and the cover only clips it.
        const Transform toQuad = placed.isUpright() ? stretch(unit, stamp.cover) : placed;
        // Leads from the quad's corners back to the unit square, which is how textures are
        // addressed. If a picture lies from 10 to 20 and its cover is cut to 15 to 20, the left
        // corner gets 0.5. If slack widens the cover to start at 9, it gets -0.1, which is clamped
        // to 0.
        const Transform toTexture = inverse(placed) * toQuad;
        const auto vertex = [&](Vec2 corner) {
            const Vec2 at = toQuad.apply(corner);
            const Vec2 texel = toTexture.apply(corner);
            return SDL_Vertex{{at.x, at.y}, tint, {std::clamp(texel.x, 0.0f, 1.0f), std::clamp(texel.y, 0.0f, 1.0f)}};
        };
        const std::array vertices{vertex({0, 0}), vertex({1, 0}), vertex({1, 1}), vertex({0, 1})};
        constexpr std::array kTriangles{0, 1, 2, 0, 2, 3};
        const SDL_Rect clip = toSdl(stamp.cover);
        SDL_RenderSetClipRect(renderer_.get(), &clip);
        SDL_RenderGeometry(renderer_.get(), texture, vertices.data(), vertices.size(), kTriangles.data(),
                           kTriangles.size());
    }

    Renderer renderer_;
};

/// Asked before OpenGL is, because merely loading its emulator is slow.
bool hasGraphicsDevice() {
    std::error_code ignored;
    return std::ranges::any_of(std::array{"/dev/dri", "/dev/nvidiactl", "/dev/dxg"},
                               [&](const char* device) { return std::filesystem::exists(device, ignored); });
}

// Needs the OpenGL context that comes with a renderer, so it is called only after one is made. No
// name to be had counts as emulated.
bool isOpenGlEmulated() {
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<const char* (*)(unsigned)>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? getString(kGlRenderer) : nullptr;
    return !name || SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe");
}

}  // namespace

std::unique_ptr<Presenter> newGpuPresenter(SDL_Window* window) {
    const char* demanded = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!demanded && !hasGraphicsDevice()) return nullptr;
    if (demanded && std::string_view(demanded) == "software") return nullptr;

    // Set before the renderer is created, since that is when SDL reads it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Renderer renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer || (!demanded && isOpenGlEmulated())) return nullptr;
    // Fills have no texture and so use the renderer's own blend mode. This also finds out whether
    // the driver supports the mode at all.
    if (SDL_SetRenderDrawBlendMode(renderer.get(), premultipliedBlending()) != 0) return nullptr;
    return std::make_unique<GpuPresenter>(std::move(renderer));
}

}  // namespace dashlings::desktop
