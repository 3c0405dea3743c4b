/*
 * Draws a text as a row of pictures, one image file for each character. A number is turned into
 * text first, so both kinds of input take the same path: the style picks the folder, the character
 * the file name, and the alignment the place of the first picture. A label also remembers the text
 * it last drew, and rebuilds its pictures only when the new one differs.
 */
#include "frame/number_draw.h"

#include <algorithm>

#include <fmt/core.h>

namespace dashlings {
namespace {

std::string_view folderOf(NumberStyle style) {
    switch (style) {
        case NumberStyle::Red: return "number_red";
        case NumberStyle::Countdown: return "countdown";
        case NumberStyle::Plain: break;
    }
    return "number";
}

std::string imageNameOf(char character) {
    switch (character) {
        case ':': return "co";
        case '.': return "pil";
        case ',': return "com";
        case '$': return "dol";
        case '|': return "yen";
        case '+': return "plus";
        case '-': return "min";
        case '(': return "k1";
        case ')': return "k2";
        case '/': return "sla";
        default: return {character};
    }
}

/// The centre of the first of `count` characters, in character widths from the origin.
float firstCentre(const NumberFormat& format, float count) {
    // With the default width of 2 and three characters, Center gives (2 / 2 - 3) / 2 = -1, so the
    // centres lie at -1, 0 and 1; Right gives -3, so they lie at -3, -2 and -1.
    switch (format.align) {
        case NumberAlign::Center: return (format.width / 2 - count) / 2;
        case NumberAlign::Center2: return 0.5f;
        case NumberAlign::Right: break;
    }
    return -count;
}

void drawCharacters(const Group& row, std::string_view text, const NumberFormat& format) {
    float centre = firstCentre(format, text.size());
    for (const char character : text) {
        const auto path = fmt::format("image/ui/{}/{}.png", folderOf(format.style), imageNameOf(character));
        const DisplayObject image = row.newImage(path).setScale(format.scale);
        // The step is the picture's own scaled width, so the spacing is even only while the
        // pictures of a row are equally wide.
        image.setX(image.scaledSize().width * centre++);
    }
}

std::string textOf(std::int64_t value) {
    return std::to_string(std::max<std::int64_t>(value, 0));
}

}  // namespace

Group numberDraw(const Group& parent, std::string_view text, const NumberFormat& format) {
    const Group row = parent.newGroup();
    drawCharacters(row, text, format);
    return row;
}

Group numberDraw(const Group& parent, std::int64_t value, const NumberFormat& format) {
    return numberDraw(parent, textOf(value), format);
}

NumberLabel::NumberLabel(const Group& parent, Vec2 position, const NumberFormat& format)
    : group_(parent.newGroup()), format_(format) {
    group_.setPosition(position);
}

void NumberLabel::show(std::string_view text) {
    if (text == shown_) return;
    shown_ = text;
    // The old pictures must go first, since drawing only adds to the group.
    group_.clear();
    drawCharacters(group_, text, format_);
}

void NumberLabel::show(std::int64_t value) {
    show(textOf(value));
}

}  // namespace dashlings
