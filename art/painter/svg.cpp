/*
 * Builds and rewrites SVG as plain text, without parsing it. The wrappers put their input inside a
 * new element unchanged, so calls can be nested freely, and `document` comes last, to make a file
 * that can be rendered. None of them escapes its input.
 */
#include "painter/svg.h"

#include <algorithm>

#include <fmt/format.h>

namespace dashlings::art {

Svg swapped(std::string_view svg, const Swaps& swaps) {
    Svg result;
    result.reserve(svg.size());
    while (!svg.empty()) {
        // The first pair that fits wins, so of two texts where one begins the other, the longer
        // must be listed first. A text to find must not be empty, or the loop would never move on.
        const auto swap = std::ranges::find_if(swaps, [&](const auto& each) { return svg.starts_with(each.first); });
        if (swap == swaps.end()) {
            result += svg.front();
            svg.remove_prefix(1);
        } else {
            result += swap->second;
            svg.remove_prefix(swap->first.size());
        }
    }
    return result;
}

Svg group(std::string_view attributes, std::string_view svg) {
    return fmt::format("<g {}>{}</g>", attributes, svg);
}

// SVG applies the list from right to left: scale, turn, then move. With x = 75, y = 100 and 90
// degrees, the point (0, -44) turns to (44, 0) and lands on (119, 100).
Svg placed(std::string_view svg, double x, double y, double scale, double degrees) {
    return group(
        fmt::format(R"svg(transform="translate({:g} {:g}) rotate({:g}) scale({:g})")svg", x, y, degrees, scale), svg);
}

Svg mirrored(std::string_view svg) {
    return group(R"svg(transform="scale(-1 1)")svg", svg);
}

// The id comes from the path alone, so two clips share an id when they have the same path, and
// then either definition serves both.
Svg clipped(std::string_view svg, std::string_view path) {
    return fmt::format(
        R"svg(<clipPath id="clip-{0:x}"><path d="{1}"/></clipPath><g clip-path="url(#clip-{0:x})">{2}</g>)svg",
        std::hash<std::string_view>{}(path), path, svg);
}

std::string document(Size size, std::string_view svg) {
    // The font's name needs both the quotes and the comma, or Pango takes the 2 for a size and falls back to a serif.
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                       R"(width="{}" height="{}" stroke-linejoin="round" stroke-linecap="round" )"
                       R"(font-family="'M PLUS 2,'" font-weight="900">{}</svg>)",
                       size.width, size.height, svg);
}

}  // namespace dashlings::art
