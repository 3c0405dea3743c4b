#pragma once

// Names, news and numbers come in any length, so each is given the room it may take and shrinks to fit it.

#include <string>
#include <string_view>

#include "engine/display_object.h"
#include "frame/number_draw.h"

namespace dashlings::menus {

/// The dark of the artwork's outlines, for text on its cream pages.
inline constexpr Color kInk{0x33, 0x25, 0x4A};
inline constexpr Vec2 kScreenCentre = kContentArea.centre();

struct LabelStyle {
    float size;
    float room = wWidth;
    Vec2 anchor = anchor::kCentre;
    Color color = kWhite;
};

/// One line of bold text.
DisplayObject newLabel(const Group& parent, const std::string& text, Vec2 position, const LabelStyle& style);

struct DigitStyle {
    float scale = 1;  ///< Times refScale.
    float room = wWidth;
    NumberStyle style = NumberStyle::Plain;
};

/// A row of digit pictures centred on `centre`.
Group newDigits(const Group& parent, std::string_view text, Vec2 centre, const DigitStyle& style);
Group newDigits(const Group& parent, int value, Vec2 centre, const DigitStyle& style);

}  // namespace dashlings::menus
