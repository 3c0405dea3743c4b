#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/display_object.h"

namespace dashlings {

struct ButtonState;

/// A picture's path, or an object that the button takes over.
using ButtonFace = std::variant<std::string, DisplayObject>;

struct ButtonSpec {
    std::string id;  ///< Begins with "bt_".
    ButtonFace normal;
    ButtonFace hit;   ///< While pressed; `normal` when left out.
    ButtonFace none;  ///< While disabled; `normal` when left out.
    Size size;        ///< Of the hit box, and of the picture before `factor`.
    Vec2 position;
    Vec2 factor{1, 1};
};

/// A handle, as safe as any other. The hit box is centred on the button's position in its parent, and takes no notice
/// of where that parent stands, or of scale and visibility.
class Button : public Group {
public:
    Button() = default;

    /// Only an enabled button answers.
    void active(bool flag = true) const;
    bool isActive() const;
    /// Shown and enabled, or hidden and disabled.
    void setAvailable(bool available) const;
    Size hitSize() const;

    /// Called when a finger comes down or moves on the button.
    void setHitFunc(Callback<const Button&> hitFunc) const;
    /// Called when that finger slides off it.
    void setReleaseFunc(Callback<const Button&> releaseFunc) const;

private:
    friend class ButtonRegistry;

    Button(const Group& group, std::shared_ptr<ButtonState> state) : Group(group), state_(std::move(state)) {}

    std::shared_ptr<ButtonState> state_;
};

/// The buttons of the current screen. One that is removed from the display leaves by itself.
class ButtonRegistry {
public:
    /// Registered and enabled.
    Button newButton(const Group& parent, const ButtonSpec& spec);
    /// The buttons stay on show, but no longer answer.
    void unsetButton() { stack_.clear(); }

    /// Shows which buttons are pressed. When the finger lifts, wherever it came down, gives the id of the newest
    /// enabled button under it; otherwise "".
    std::string check(const TouchEvent& touch);
    static bool hitCheck(const Button& button, Vec2 point);

private:
    void setButton(const Button& button);

    std::vector<Button> stack_;
};

}  // namespace dashlings
