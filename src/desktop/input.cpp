/*
 * Sorts SDL's events by who should get them. Mouse events become touches, and finger_ remembers
 * whether the press began on the game or on an alert, so that moves and the release follow it
 * there. Keys are offered to an alert first, then to the text field being typed in, and last to
 * the game, while typed and composed text goes to the field alone. An alert that opens or a change
 * of suspension ends the touch under way, and the real release that comes later then goes nowhere.
 */
#include "desktop/input.h"

#include <SDL.h>

#include "desktop/owned.h"

namespace dashlings::desktop {
namespace {

using SdlText = Owned<char, SDL_free>;

/// Ends a touch far off the screen, where it presses nothing.
constexpr TouchEvent kAbandoned{TouchPhase::Ended, {-1000, -1000}};
/// In content units.
constexpr float kWheelStep = 30;

std::optional<EditKey> editKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return EditKey::Left;
        case SDLK_RIGHT: return EditKey::Right;
        case SDLK_HOME: return EditKey::Home;
        case SDLK_END: return EditKey::End;
        case SDLK_BACKSPACE: return EditKey::Backspace;
        case SDLK_DELETE: return EditKey::Delete;
        default: return std::nullopt;
    }
}

bool isReturn(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

void pressOnField(DesktopTextField& field, const SDL_Keysym& key) {
    if (const auto editKey = editKeyOf(key.sym)) {
        field.edit([&](LineEditor& editor) { editor.press(*editKey); });
    } else if (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) {
        // SDL hands over a copy of the clipboard. Its temporary owner frees it only after insert
        // has returned.
        field.edit([](LineEditor& editor) { editor.insert(SdlText(SDL_GetClipboardText()).get()); });
    } else if (isReturn(key.sym)) {
        field.submit();
    }
}

}  // namespace

void Input::handle(const SDL_Event& event, const Rect& window, EventSink& sink) {
    // Maps a position in the window to content units, whatever size the window has.
    const auto pointAt = [&](float x, float y) { return stretch(window, kContentArea).apply(Vec2{x, y}); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            touch({event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                   pointAt(event.button.x, event.button.y)},
                  sink);
            break;
        case SDL_MOUSEMOTION: touch({TouchPhase::Moved, pointAt(event.motion.x, event.motion.y)}, sink); break;
        // SDL counts a wheel turned away from the user as positive, hence the minus. Half a notch
        // up scrolls by -15.
        case SDL_MOUSEWHEEL: ui_.scrollBy(-event.wheel.preciseY * kWheelStep); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key(event.key, sink); break;
        case SDL_TEXTINPUT: type(event.text.text); break;
        case SDL_TEXTEDITING: compose(event.edit.text); break;
        // Unlike the plain editing event, this one carries allocated text that the receiver must
        // free.
        case SDL_TEXTEDITING_EXT: compose(SdlText(event.editExt.text).get()); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) setSuspended(true, sink);
            // A minimised window may come back in either way. setSuspended ignores the call if
            // nothing changes.
            if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                setSuspended(false, sink);
            }
            break;
        case SDL_QUIT: sink.deliver(SystemEvent::Exit); break;
        default: break;  // Not for the game.
    }
}

void Input::touch(const TouchEvent& event, EventSink& sink) {
    // The game's touch must end before finger_ can change to the alert, or the game would be left
    // with a press that has no end.
    yieldToAlert(sink);
    if (event.phase == TouchPhase::Began) finger_ = ui_.hasAlert() ? Finger::OnAlert : Finger::OnGame;
    pass(event, sink);
}

// Moves with no button held arrive while finger_ is Up and are dropped here.
void Input::pass(const TouchEvent& event, EventSink& sink) {
    const Finger finger = finger_;
    // finger_ is cleared before the event is delivered, so the copy above still says who gets the
    // end.
    if (event.phase == TouchPhase::Ended) finger_ = Finger::Up;
    if (finger == Finger::OnGame) sink.deliver(event);
    if (finger == Finger::OnAlert) ui_.touchAlert(event);
}

void Input::yieldToAlert(EventSink& sink) {
    if (ui_.hasAlert() && finger_ == Finger::OnGame) pass(kAbandoned, sink);
}

void Input::key(const SDL_KeyboardEvent& event, EventSink& sink) {
    const bool isDown = event.type == SDL_KEYDOWN;
    const bool isBack = event.keysym.sym == SDLK_ESCAPE;
    if (ui_.hasAlert()) {
        if (isDown && !event.repeat && (isBack || isReturn(event.keysym.sym))) ui_.dismissAlert();
        // Every other key, releases included, is swallowed while an alert is open.
        return;
    }
    // Escape reaches the game as the back key even while a field is open, unless a composition is
    // under way. Then it stops at the field, where pressOnField does nothing with it.
    if (const auto field = ui_.typingField(); field && (!isBack || field->isComposing())) {
        if (isDown) pressOnField(*field, event.keysym);
        return;
    }
    // A key held down gives the game one Down and one Up.
    if (!event.repeat) sink.deliver(KeyEvent{isBack ? Key::Back : Key::Other, isDown ? KeyPhase::Down : KeyPhase::Up});
}

void Input::type(const char* text) {
    if (const auto field = ui_.typingField()) field->edit([&](LineEditor& editor) { editor.insert(text); });
}

void Input::compose(const char* text) {
    const auto field = ui_.typingField();
    // An empty text matters only when it clears a composition. Otherwise it would be an edit that
    // changes nothing.
    if (field && (*text || field->isComposing())) field->edit([&](LineEditor& editor) { editor.compose(text); });
}

void Input::setSuspended(bool suspended, EventSink& sink) {
    if (suspended == suspended_) return;
    // Ends the touch before the game hears of the suspension, since the release may happen while
    // the window is hidden.
    pass(kAbandoned, sink);
    suspended_ = suspended;
    sink.deliver(suspended ? SystemEvent::Suspend : SystemEvent::Resume);
}

}  // namespace dashlings::desktop
