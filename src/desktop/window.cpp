/*
 * Starts SDL, opens the window and tells the system where text is being typed. Library brings SDL
 * up and has to exist before a Window is made; both throw StartupError when they cannot do their
 * part. The window stays hidden until its presenter has been chosen: the GPU one if it can be
 * made, otherwise the software one.
 */
#include "desktop/window.h"

#include <string_view>
#include <utility>

#include <SDL.h>

#include "desktop/graphics/presenters.h"
#include "desktop/graphics/sdl_rect.h"
#include "desktop/hush.h"
#include "desktop/startup_error.h"

#ifdef __SANITIZE_ADDRESS__
/// SDL looks for the desktop's message bus, whose library never frees a buffer.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace dashlings::desktop {
namespace {

/// Pictures are made for this size.
constexpr Size kFirstSize = kContentArea.size() * 2;

}  // namespace

Window::Library::Library() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Dashlings");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    const Hush hush;
    // SDL's last resort is a window that nobody can see. That is no display, unless it was asked for.
    const bool hasDisplay =
        SDL_Init(SDL_INIT_VIDEO) == 0 &&
        (SDL_GetHint(SDL_HINT_VIDEODRIVER) || std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen");
    if (hasDisplay) return;
    // The destructor does not run for an object whose constructor throws, so SDL is shut down
    // here.
    SDL_Quit();
    throw StartupError("there is no display to open a window on");
}

Window::Library::~Library() {
    SDL_Quit();
}

Window::Window()
    : window_(SDL_CreateWindow("Dashlings", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstSize.width,
                               kFirstSize.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN),
              SDL_DestroyWindow) {
    if (!window_) throw StartupError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_.get(), kContentArea.width(), kContentArea.height());
    presenter_ = newGpuPresenter(window_.get());
    if (!presenter_) presenter_ = newSoftwarePresenter(window_.get());
    SDL_ShowWindow(window_.get());
    // SDL 2 may start with text input on. Turning it off matches typingArea_, which begins empty.
    SDL_StopTextInput();
}

Rect Window::area() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Window::setTypingArea(const std::optional<Rect>& field) {
    // Kept in window units, so resizing the window also counts as a change and sends the new
    // place.
    const auto wanted = field ? std::optional(stretch(kContentArea, area()).apply(*field)) : std::nullopt;
    if (wanted == typingArea_) return;
    if (!wanted) SDL_StopTextInput();
    // Input starts only on the step from no field to some field. When one field follows another,
    // just the rectangle is updated.
    if (!std::exchange(typingArea_, wanted)) SDL_StartTextInput();
    if (wanted) {
        const SDL_Rect box = toSdl(*wanted);
        SDL_SetTextInputRect(&box);
    }
}

}  // namespace dashlings::desktop
