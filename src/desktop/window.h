#pragma once

#include <memory>
#include <optional>

#include "desktop/graphics/canvas.h"

struct SDL_Window;

namespace dashlings::desktop {

/// The game's window. SDL runs for as long as it does.
class Window {
public:
    /// Throws StartupError if there is no display.
    Window();

    Presenter& presenter() { return *presenter_; }
    /// Of the whole window, in the units that mouse events use.
    Rect area() const;
    /// Switches typing on, with an input method's suggestions next to `field` (in content units), or off.
    void setTypingArea(const std::optional<Rect>& field);

private:
    struct Library {
        Library();
        ~Library();
    };

    Library library_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<Presenter> presenter_;
    std::optional<Rect> typingArea_;
};

}  // namespace dashlings::desktop
