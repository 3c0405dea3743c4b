#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dashlings::art {

/// Any number of SVG elements, without a document round them. Joined with `+`, later ones lie on top.
using Svg = std::string;

/// In pixels.
struct Size {
    int width = 0;
    int height = 0;
};

/// Pairs of a text to find and what to put in its place: a colour for a colour, or a value for a `{placeholder}`.
using Swaps = std::vector<std::pair<std::string, std::string>>;

/// Makes all the swaps in one pass, so two colours can trade places.
Svg swapped(std::string_view svg, const Swaps& swaps);

/// `svg` in a group with the given attributes, such as `opacity=".5"`.
Svg group(std::string_view attributes, std::string_view svg);

/// `svg` scaled and turned clockwise about its origin, which is then put at (x, y).
Svg placed(std::string_view svg, double x, double y, double scale = 1, double degrees = 0);

/// `svg` flipped left to right about its origin.
Svg mirrored(std::string_view svg);

/// What of `svg` lies inside the path with the data `path`.
Svg clipped(std::string_view svg, std::string_view path);

/// A whole SVG file. Corners and line ends are round and text is in the game's font unless `svg` says otherwise.
std::string document(Size size, std::string_view svg);

}  // namespace dashlings::art
