/*
 * Wraps SVG text in filters and masks that recolour, crop or hide it.
 */
#include "painter/cast/stencil.h"

#include <fmt/format.h>

namespace dashlings::art::cast {
namespace {

/// Holds any figure, whether measured from the corner of its frame or from the ground.
constexpr const char* kEverywhere = R"(x="-300" y="-300" width="600" height="600")";

// The id is a hash of the mask, so equal masks share an id and repeats in one document agree.
Svg masked(const Svg& svg, const Svg& mask) {
    return fmt::format(
        R"svg(<mask id="m{0:x}" maskUnits="userSpaceOnUse" {1}>{2}</mask><g mask="url(#m{0:x})">{3}</g>)svg",
        std::hash<Svg>{}(mask), kEverywhere, mask, svg);
}

}  // namespace

// The filter id carries the colour without its '#', which substr(1) drops, so `colour` must start
// with one.
Svg silhouette(const Svg& svg, std::string_view colour) {
    return fmt::format(
        R"svg(<filter id="in{0}" filterUnits="userSpaceOnUse" {1} color-interpolation-filters="sRGB">)svg"
        R"svg(<feFlood flood-color="#{0}"/><feComposite in2="SourceAlpha" operator="in"/></filter>)svg"
        R"svg(<g filter="url(#in{0})">{2}</g>)svg",
        colour.substr(1), kEverywhere, svg);
}

// Ink strokes are dropped, or the outline would let `svg` spill past the fill.
Svg inside(const Svg& svg, const Svg& shapes) {
    return masked(svg, group(R"(fill="#fff")", swapped(shapes, {{R"(stroke="#33254A")", R"(stroke="none")"}})));
}

// White shows and black hides: the black silhouette cuts a hole in the white rectangle.
Svg behind(const Svg& svg, const Svg& cover) {
    return masked(svg, fmt::format(R"(<rect {} fill="#fff"/>)", kEverywhere) + silhouette(cover, "#000000"));
}

}  // namespace dashlings::art::cast
