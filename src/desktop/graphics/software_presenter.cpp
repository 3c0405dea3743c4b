#include <optional>
#include <string_view>

#include <SDL.h>

#include "desktop/graphics/presenters.h"
#include "desktop/graphics/software_canvas.h"

namespace dashlings::desktop {
namespace {

/// A window with more pixels than this is drawn at half its resolution and enlarged, to keep the frame rate.
constexpr int kMostPixels = 2560 * 1440;

class SoftwarePresenter final : public Presenter {
public:
    explicit SoftwarePresenter(SDL_Window* window) : window_(window) {}

    Canvas& beginFrame() override {
        surface_ = SDL_GetWindowSurface(window_);
        const int width = surface_ ? surface_->w : 1;
        const int height = surface_ ? surface_->h : 1;
        const int divisor = width * height > kMostPixels ? 2 : 1;
        if (divisor == 1 && surface_ && surface_->format->format == SDL_PIXELFORMAT_XRGB8888) {
            offscreen_.reset();
            canvas_.emplace(surface_->pixels, width, height, surface_->pitch);
        } else {
            if (!offscreen_ || offscreen_->width() != width / divisor || offscreen_->height() != height / divisor) {
                offscreen_.emplace(width / divisor, height / divisor);
            }
            canvas_.emplace(*offscreen_);
        }
        canvas_->fill(kBlack, {{}, Rect::at({}, canvas_->size()), 1});
        return *canvas_;
    }

    void present() override {
        if (!surface_) return;
        if (offscreen_) copyOffscreenToWindow();
        SDL_UpdateWindowSurface(window_);
    }

private:
    void copyOffscreenToWindow() {
        const Owned<SDL_Surface, SDL_FreeSurface> frame(
            SDL_CreateRGBSurfaceWithFormatFrom(offscreen_->row(0), offscreen_->width(), offscreen_->height(), 32,
                                               offscreen_->pitch(), SDL_PIXELFORMAT_XRGB8888));
        const bool isEnlarged = frame->w != surface_->w;
        if (!isEnlarged || SDL_SoftStretchLinear(frame.get(), nullptr, surface_, nullptr) != 0) {
            SDL_BlitScaled(frame.get(), nullptr, surface_, nullptr);
        }
    }

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    std::optional<Bitmap> offscreen_;  ///< Used when the window's own pixels are too many or of another format.
    std::optional<SoftwareCanvas> canvas_;
};

}  // namespace

std::unique_ptr<Presenter> newSoftwarePresenter(SDL_Window* window) {
    // X11 takes the pixels as they are. Left alone, SDL would send them through emulated OpenGL.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return std::make_unique<SoftwarePresenter>(window);
}

}  // namespace dashlings::desktop
