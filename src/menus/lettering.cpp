#include "menus/lettering.h"

namespace dashlings::menus {

DisplayObject newLabel(const Group& parent, const std::string& text, Vec2 position, const LabelStyle& style) {
    const DisplayObject label = parent.newText(text, {.size = style.size, .color = style.color, .bold = true});
    shrinkToFit(label, style.room);
    return label.setAnchor(style.anchor).setPosition(position);
}

Group newDigits(const Group& parent, std::string_view text, Vec2 centre, const DigitStyle& style) {
    const Group digits =
        numberDraw(parent, text, {.scale = style.scale * refScale, .align = NumberAlign::Center, .style = style.style});
    shrinkToFit(digits, style.room);
    digits.setPosition(centre);
    return digits;
}

Group newDigits(const Group& parent, int value, Vec2 centre, const DigitStyle& style) {
    return newDigits(parent, std::to_string(std::max(value, 0)), centre, style);
}

void shrinkToFit(const DisplayObject& object, float room) {
    const float width = object.size().width;
    object.setScale(width > room ? room / width : 1);
}

}  // namespace dashlings::menus
