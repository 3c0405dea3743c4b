#pragma once

#include <string>
#include <string_view>

#include "painter/catalogue.h"
#include "painter/palette.h"

namespace dashlings::art {

// The menus' own colours. White text reads on the first two, black text on the third.
inline constexpr const char* kNight = "#3B2D6B";
inline constexpr const char* kViolet = "#6A55B8";
inline constexpr const char* kSand = "#F3DFB8";
inline constexpr const char* kOrange = "#FF9A3C";

/// In pixels. A shape's ink line stays inside its box.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Box inset(double by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
};

/// The box that fills a picture.
Box whole(Size size);

/// A `{colour}` of the form "#RRGGBB" with its `{light}` and its `{shade}`, for a part that takes them.
Swaps tones(std::string_view colour);

enum class Align { Left, Centre };

/// The plates, buttons, lettering and icons that every screen is made of. The catalogue must outlive it.
class Widgets {
public:
    explicit Widgets(Catalogue& catalogue) : catalogue_(catalogue) {}

    /// Glossy and raised: only for what can be pressed. Its face's middle is about 3 above the box's.
    Svg button(Box box, std::string_view colour, double radius = 20) const;
    /// Matt: a panel or a sign.
    Svg plate(Box box, std::string_view colour, double radius = 20) const;
    /// A hollow in a plate, for a number or a list.
    Svg well(Box box, std::string_view colour = kNight, double radius = 14) const;

    /// Lettering with an ink edge. `y` is the middle of its capitals.
    Svg label(std::string_view text, double x, double y, double size, std::string_view colour = kWhite,
              Align align = Align::Centre) const;
    /// Lettering without an edge.
    Svg caption(std::string_view text, double x, double y, double size, std::string_view colour = kInk,
                Align align = Align::Centre) const;

    /// A drawing of `parts/interface/icons.svg`, centred on (x, y) and about `size` across.
    Svg icon(const std::string& id, double x, double y, double size, double degrees = 0) const;
    /// A drawing of `parts/interface/<sheet>.svg`.
    Svg part(const std::string& sheet, const std::string& id, const Swaps& swaps = {}) const;

    /// The drawing of a whole picture, darker and pushed in.
    Svg pressed(const Svg& drawing, Size size) const;
    /// The drawing, pale and grey.
    Svg disabled(const Svg& drawing) const;

private:
    Svg shape(const std::string& id, Box box, std::string_view colour, double radius, double lip) const;
    Svg lettering(const std::string& id, std::string_view text, double size, std::string_view colour,
                  Align align) const;

    Catalogue& catalogue_;
};

}  // namespace dashlings::art
