/*
 * Creates text labels and rows of digit pictures, shrinks each to the room its style allows, and
 * then places it.
 */
#include "menus/lettering.h"

#include "frame/images.h"

namespace dashlings::menus {

DisplayObject newLabel(const Group& parent, const std::string& text, Vec2 position, const LabelStyle& style) {
    const DisplayObject label = parent.newText(text, {.size = style.size, .color = style.color, .bold = true});
    shrinkToWidth(label, style.room);
    return label.setAnchor(style.anchor).setPosition(position);
}

Group newDigits(const Group& parent, std::string_view text, Vec2 centre, const DigitStyle& style) {
    // refScale is applied here, so callers give a scale relative to it: 0.6 becomes 0.6 *
    // refScale, before any shrinking.
    const Group digits =
        numberDraw(parent, text, {.scale = style.scale * refScale, .align = NumberAlign::Center, .style = style.style});
    shrinkToWidth(digits, style.room);
    digits.setPosition(centre);
    return digits;
}

Group newDigits(const Group& parent, int value, Vec2 centre, const DigitStyle& style) {
    // Negative values are shown as 0, so -5 is drawn as "0".
    return newDigits(parent, std::to_string(std::max(value, 0)), centre, style);
}

}  // namespace dashlings::menus
