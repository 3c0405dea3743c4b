/*
 * Places the home button, the entry point count and the rating on a bottom bar, with one common
 * size for the buttons it makes.
 */
#include "frame/bar.h"

#include "frame/images.h"

namespace dashlings::bar {

Button newButton(ButtonRegistry& bt, const Group& parent, std::string_view id, const std::string& picture,
                 Vec2 position) {
    return bt.newButton(parent, {.id = std::string(id), .normal = picture, .size = kButton, .position = position});
}

void newHomeButton(ButtonRegistry& bt, const Group& parent) {
    // One button's width in from the right end, so the two buttons stand edge to edge: their
    // centres are kButton.width apart.
    newButton(bt, parent, kHomeId, "image/menu/menu_home.png", kRightEnd - Vec2{kButton.width, 0});
}

NumberLabel newEntryPointCount(const Group& parent, int points) {
    NumberLabel count(parent, kLeftEnd + Vec2{0, 5}, {.scale = 0.8f * refScale, .align = NumberAlign::Center});
    count.show(points);
    return count;
}

void drawRating(const Group& parent, int rate) {
    constexpr float kRoom = 82;
    const Group digits = numberDraw(parent, rate, {.width = 4, .align = NumberAlign::Center});
    digits.setPosition({0.61f * wWidth, kDigitsY});
    shrinkToWidth(digits, kRoom);
}

}  // namespace dashlings::bar
