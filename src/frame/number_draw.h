#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/display_object.h"
#include "frame/define.h"

namespace dashlings {

enum class NumberAlign {
    Right,    ///< Ends half a character left of the origin.
    Center,   ///< Centred (width / 4 - 1/2) characters right of the origin: on it, with a width of 2.
    Center2,  ///< Begins at the origin.
};

enum class NumberStyle { Plain, Red, Countdown };

struct NumberFormat {
    float scale = refScale;
    float width = 2;
    NumberAlign align = NumberAlign::Right;
    NumberStyle style = NumberStyle::Plain;
};

/// A new group of one picture for each character: digits, any of :.,$+-()/ and | for the yen sign.
Group numberDraw(const Group& parent, std::string_view text, const NumberFormat& format);
/// A negative number is drawn as 0.
Group numberDraw(const Group& parent, std::int64_t value, const NumberFormat& format);

/// A number that may be shown every frame, and is redrawn only when it has changed. It is empty at first.
class NumberLabel {
public:
    NumberLabel() = default;
    NumberLabel(const Group& parent, Vec2 position, const NumberFormat& format);

    void show(std::string_view text);
    void show(std::int64_t value);

    const Group& group() const { return group_; }

private:
    Group group_;
    NumberFormat format_;
    std::string shown_;
};

}  // namespace dashlings
