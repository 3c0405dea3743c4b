#include <fmt/format.h>

#include "painter/interface/screens.h"

namespace dashlings::art {
namespace {

struct Style {
    const char* folder;
    Size size;
    const char* colour;
    const char* edge;
};

/// Red digits are also shown at a third of their size on pale badges, where an ink edge would swamp them.
constexpr Style kStyles[] = {{"number", {36, 52}, kWhite, kInk},
                             {"number_red", {40, 56}, "#E3263F", kWhite},
                             {"countdown", {64, 88}, kGold, kInk}};

struct Sign {
    const char* file;
    const char* text;
    double scale = 1;  ///< Signs that are taller than a digit are shrunk to fit.
    double rise = 0;   ///< Of the picture's height.
};

constexpr Sign kSigns[] = {{"co", ":", 1, 0.07},    {"pil", "."},           {"com", ",", 0.9, 0.06},
                           {"dol", "$", 0.86},      {"yen", "¥", 0.94},     {"plus", "+", 0.9, 0.04},
                           {"min", "-", 1.1, 0.07}, {"k1", "(", 0.8, 0.06}, {"k2", ")", 0.8, 0.06},
                           {"sla", "/", 0.85, 0.03}};

void addSign(Catalogue& catalogue, const Widgets& ui, const Style& style, const Sign& sign) {
    const Box box = whole(style.size);
    const Svg glyph =
        ui.part("templates", "digit", {{"{text}", sign.text}, {"{colour}", style.colour}, {"{edge}", style.edge}});
    constexpr double kTemplateHeight = 52;
    catalogue.add(
        fmt::format("image/ui/{}/{}.png", style.folder, sign.file), style.size,
        placed(glyph, box.width / 2, box.height * (0.5 - sign.rise), sign.scale * box.height / kTemplateHeight));
}

}  // namespace

void addDigits(Catalogue& catalogue, const Widgets& ui) {
    for (const Style& style : kStyles) {
        for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
            addSign(catalogue, ui, style, {digit, digit});
        }
        for (const Sign& sign : kSigns) addSign(catalogue, ui, style, sign);
    }
}

}  // namespace dashlings::art
