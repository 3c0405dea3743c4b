#pragma once

#include <SDL_events.h>

#include "desktop/ui/desktop_ui.h"
#include "engine/events.h"

namespace dashlings::desktop {

/// Turns SDL's events into the game's: the left mouse button is the finger, Escape the back key, and a minimised
/// window a suspended game. An alert or a text field on show gets what is meant for it instead.
class Input {
public:
    explicit Input(DesktopUi& ui) : ui_(ui) {}

    /// `window` is the area that mouse positions are measured in.
    void handle(const SDL_Event& event, const Rect& window, EventSink& sink);
    /// Ends the game's touch if an alert has opened under the finger.
    void yieldToAlert(EventSink& sink);
    bool isSuspended() const { return suspended_; }

private:
    enum class Finger { Up, OnGame, OnAlert };

    void touch(const TouchEvent& event, EventSink& sink);
    /// To whichever the finger came down on.
    void pass(const TouchEvent& event, EventSink& sink);
    void key(const SDL_KeyboardEvent& event, EventSink& sink);
    void type(const char* text);
    void compose(const char* text);
    void setSuspended(bool suspended, EventSink& sink);

    DesktopUi& ui_;
    Finger finger_ = Finger::Up;
    bool suspended_ = false;
};

}  // namespace dashlings::desktop
