/*
 * Passes game callbacks to the engine's scheduler and listener lists, wrapped by bind() with the
 * token `life_`, so that they drop out when the owner ends or cancelAll() replaces the token.
 */
#include "engine/owner.h"

#include "engine/engine.h"

namespace dashlings {

void Owner::after(Millis delay, std::function<void()> call) const {
    engine_.scheduler_.callAt(engine_.now() + delay, bind(std::move(call)));
}

void Owner::transition(const DisplayObject& object, const Transition& to, std::function<void()> onComplete) const {
    // The scheduler calls the completion on arrival, and calling an empty std::function would
    // throw.
    if (!onComplete) onComplete = [] {};
    engine_.scheduler_.start(engine_.now(), object, to, bind(std::move(onComplete)));
}

void Owner::everyFrame(std::function<void()> listener) const {
    engine_.frameListeners_.add(bind(std::move(listener)));
}

void Owner::onTouch(std::function<void(const TouchEvent&)> listener) const {
    engine_.touchListeners_.add(bind(std::move(listener)));
}

void Owner::onKey(std::function<void(KeyEvent&)> listener) const {
    engine_.keyListeners_.add(bind([listener = std::move(listener)](KeyEvent& event) {
        // Tested on delivery, so a key handled by one listener is kept from later ones.
        if (!event.handled) listener(event);
    }));
}

void Owner::onSystem(std::function<void(SystemEvent)> listener) const {
    engine_.systemListeners_.add(bind(std::move(listener)));
}

}  // namespace dashlings
