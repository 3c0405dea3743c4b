/*
 * Builds touch buttons from up to three faces and turns touch events into face changes, callbacks
 * and the id of the button released. Copies of a Button share one state, so what a screen sets
 * through its handle also holds for the copy in the registry. The registry keeps the buttons in
 * the order they were made, and check relies on that order where they overlap.
 */
#include "frame/buttons.h"

#include "frame/images.h"

namespace dashlings {

struct ButtonState {
    /// The faces may be one and the same object.
    void show(const DisplayObject& face) const {
        // Compares the objects, not the members. If `none` and `normal` are one object, show(none)
        // sets it visible both times; a test by member would hide it again at `normal`.
        for (const DisplayObject* each : {&none, &hit, &normal}) each->setVisible(*each == face);
    }

    std::string id;
    Size size;
    DisplayObject none;
    DisplayObject hit;
    DisplayObject normal;
    bool enabled = true;
    bool held = false;  ///< A finger has been on it since one was last found outside it.
    Callback<const Button&> hitFunc;
    Callback<const Button&> releaseFunc;
};

namespace {

DisplayObject addFace(const Group& button, const ButtonFace& face) {
    if (const auto* path = std::get_if<std::string>(&face)) {
        return path->empty() ? DisplayObject() : button.newImage(*path);
    }
    const auto& object = std::get<DisplayObject>(face);
    button.insert(object);
    // Back to the group's origin, so that the group's position alone places the face.
    return object.setPosition({});
}

}  // namespace

void Button::active(bool flag) const {
    if (!state_) return;
    state_->enabled = flag;
    state_->show(flag ? state_->normal : state_->none);
}

bool Button::isActive() const {
    // The handle is tested first because an empty one has no state to read.
    return *this && state_->enabled;
}

void Button::setAvailable(bool available) const {
    active(available);
    setVisible(available);
}

Size Button::hitSize() const {
    return *this ? state_->size : Size{};
}

void Button::setHitFunc(Callback<const Button&> hitFunc) const {
    if (state_) state_->hitFunc = std::move(hitFunc);
}

void Button::setReleaseFunc(Callback<const Button&> releaseFunc) const {
    if (state_) state_->releaseFunc = std::move(releaseFunc);
}

Button ButtonRegistry::newButton(const Group& parent, const ButtonSpec& spec) {
    const Group group = parent.newGroup();
    const auto state = std::make_shared<ButtonState>(ButtonState{
        spec.id, spec.size, addFace(group, spec.none), addFace(group, spec.hit), addFace(group, spec.normal)});
    // A face left out is an empty path, for which addFace gives an empty object; from here on the
    // three members can be used alike.
    if (!state->none) state->none = state->normal;
    if (!state->hit) state->hit = state->normal;
    imgViewScale(group, spec.size, spec.factor);
    group.setPosition(spec.position);

    const Button button(group, state);
    setButton(button);
    // Needed for the look as well: it hides the pressed and disabled faces, which have been in the
    // group since addFace.
    button.active();
    return button;
}

void ButtonRegistry::setButton(const Button& button) {
    // Removed buttons are swept out only when a new one is registered; until then isActive makes
    // check pass over them.
    std::erase_if(stack_, [](const Button& registered) { return !registered; });
    stack_.push_back(button);
}

std::string ButtonRegistry::check(const TouchEvent& touch) {
    std::string released;
    // Over a copy, since a button's callback may make or unset buttons.
    for (const Button& button : std::vector(stack_)) {
        if (!button.isActive()) continue;
        ButtonState& state = *button.state_;
        const bool inside = hitCheck(button, touch.point);
        if (touch.phase == TouchPhase::Ended) {
            state.show(state.normal);
            // Later buttons overwrite earlier ones, so with "bt_a" made before "bt_b" and both
            // under the finger, the result is "bt_b".
            if (inside) released = state.id;
        } else if (inside) {
            state.show(state.hit);
            state.held = true;
            state.hitFunc(button);
        } else if (touch.phase == TouchPhase::Moved) {
            state.show(state.normal);
            if (std::exchange(state.held, false)) state.releaseFunc(button);
        }
    }
    return released;
}

bool ButtonRegistry::hitCheck(const Button& button, Vec2 point) {
    return button && Rect::around(button.position(), button.hitSize()).contains(point);
}

}  // namespace dashlings
