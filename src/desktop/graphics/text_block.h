#pragma once

#include <string>
#include <vector>

#include "desktop/graphics/typeface.h"
#include "engine/platform/graphics.h"

namespace dashlings::desktop {

/// A text broken into lines: at "\n" and, within a box, at blanks and between Japanese characters. A word wider than
/// the box is split. Only the first few thousand characters count.
class TextBlock {
public:
    TextBlock(const Fonts& fonts, std::string_view text, const TextStyle& style);

    Size size() const { return size_; }
    const std::vector<std::u32string>& lines() const { return lines_; }
    void paint(cairo_t* cairo, Vec2 topLeft) const;

private:
    void addParagraph(std::u32string_view text);
    std::size_t firstLineLength(std::u32string_view text) const;

    const Typeface* face_;
    TextStyle style_;
    std::vector<std::u32string> lines_;
    Size size_;
};

}  // namespace dashlings::desktop
