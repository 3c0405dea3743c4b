/*
 * Builds the common pieces of the menus by filling placeholders in template drawings and moving
 * the result into place. Buttons, plates and wells go through `shape`, labels and captions through
 * `lettering`, and both end in `part`, which fetches the drawing from a sheet of the catalogue.
 * The methods are const and return SVG text that the caller joins, so nothing is drawn until that
 * text is rendered.
 */
#include "painter/interface/widgets.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace dashlings::art {
namespace {

constexpr double kHalfInkLine = 2;
constexpr double kHalfCapitalHeight = 0.365;  ///< Of the font size.
// Icons are drawn about 100 units across, so `icon` gets a size of 30 from a scale of 0.3.
constexpr double kIconSize = 100;

std::string number(double value) {
    return fmt::format("{:g}", value);
}

/// `change` maps a channel, from 0 to 1.
std::string recoloured(std::string_view colour, double (*change)(double)) {
    // Skips the `#` and takes two hex digits at a time, so the colour must have the full six.
    // `change` has to stay within 0 to 1, or a channel would no longer fit in two digits.
    std::string result = "#";
    for (size_t at = 1; at < colour.size(); at += 2) {
        const double channel = std::stoi(std::string(colour.substr(at, 2)), nullptr, 16) / 255.0;
        result += fmt::format("{:02X}", std::lround(change(channel) * 255));
    }
    return result;
}

}  // namespace

Box whole(Size size) {
    return {0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
}

// `{light}` goes 35% of the way to white. A channel of FF stays FF in the light and becomes D6 in
// the shade; a channel of 00 becomes 59 and 00.
Swaps tones(std::string_view colour) {
    // The power deepens the colour as it darkens it; mixing in black would muddy it.
    return {{"{colour}", std::string(colour)},
            {"{light}", recoloured(colour, [](double channel) { return channel + (1 - channel) * 0.35; })},
            {"{shade}", recoloured(colour, [](double channel) { return std::pow(channel, 1.35) * 0.84; })}};
}

Svg Widgets::button(Box box, std::string_view colour, double radius) const {
    // The lip follows the height of the full box, within limits: a button 140 high gets 15.4, one
    // 54 high would get 5.94 and is raised to 6.
    return shape("button", box.inset(kHalfInkLine), colour, radius, std::clamp(box.height * 0.11, 6.0, 16.0));
}

Svg Widgets::plate(Box box, std::string_view colour, double radius) const {
    return shape("plate", box.inset(kHalfInkLine), colour, radius, std::clamp(box.height * 0.07, 4.0, 8.0));
}

Svg Widgets::well(Box box, std::string_view colour, double radius) const {
    return shape("well", box, colour, radius, 0);
}

Svg Widgets::label(std::string_view text, double x, double y, double size, std::string_view colour, Align align) const {
    // SVG text stands on its baseline, so `y` moves down by half a capital: 7.3 for a size of 20.
    return placed(lettering("label", text, size, colour, align), x, y + size * kHalfCapitalHeight);
}

Svg Widgets::caption(std::string_view text, double x, double y, double size, std::string_view colour,
                     Align align) const {
    return placed(lettering("caption", text, size, colour, align), x, y + size * kHalfCapitalHeight);
}

Svg Widgets::icon(const std::string& id, double x, double y, double size, double degrees) const {
    return placed(part("icons", id), x, y, size / kIconSize, degrees);
}

Svg Widgets::part(const std::string& sheet, const std::string& id, const Swaps& swaps) const {
    return catalogue_.sheet("interface/" + sheet).part(id, swaps);
}

Svg Widgets::pressed(const Svg& drawing, Size size) const {
    constexpr double kShrink = 0.05;
    // The drawing shrinks to 95% and moves down by all the height it lost but right by only half
    // the width. A picture of 150 by 140 is put at (3.75, 7), so its bottom edge stays at 140.
    return placed(part("templates", "pressed", {{"{drawing}", drawing}}), size.width * kShrink / 2,
                  size.height * kShrink, 1 - kShrink);
}

Svg Widgets::disabled(const Svg& drawing) const {
    return part("templates", "disabled", {{"{drawing}", drawing}});
}

Svg Widgets::shape(const std::string& id, Box box, std::string_view colour, double radius, double lip) const {
    // A radius above half the shorter side would make the corners overlap. Small boxes thus get
    // fully round ends.
    radius = std::min({radius, box.width / 2, box.height / 2});
    const double bend = std::max(radius - 8, 4.0);
    Swaps swaps = tones(colour);
    // `{glint}` is an arc near the top left corner that follows the rounding. A radius of 20 gives
    // a bend of 12 and the path "M9.2 15.2a12 12 0 0 1 7.2 -6.6".
    swaps.insert(swaps.end(), {{"{width}", number(box.width)},
                               {"{height}", number(box.height)},
                               {"{radius}", number(radius)},
                               {"{lip}", number(lip)},
                               {"{glint}", fmt::format("M{:g} {:g}a{:g} {:g} 0 0 1 {:g} {:g}", 8 + bend * 0.1,
                                                       8 + bend * 0.6, bend, bend, bend * 0.6, bend * -0.55)}});
    return placed(part("templates", id, swaps), box.x, box.y);
}

Svg Widgets::lettering(const std::string& id, std::string_view text, double size, std::string_view colour,
                       Align align) const {
    // The text goes into the markup as it is, so special characters must come already escaped. A
    // pair of braces in it would make `PartSheet::part` throw, as that looks like an unfilled
    // placeholder.
    return part("templates", id,
                {{"{text}", std::string(text)},
                 {"{size}", number(size)},
                 {"{colour}", std::string(colour)},
                 {"{anchor}", align == Align::Left ? "start" : "middle"},
                 {"{edge}", number(3 + size * 0.11)},
                 {"{drop}", number(size * 0.06)}});
}

}  // namespace dashlings::art
