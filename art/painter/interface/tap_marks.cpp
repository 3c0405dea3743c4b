#include <fmt/format.h>

#include "painter/interface/screens.h"

namespace dashlings::art {
namespace {

/// A ring that widens and thins while stars fly out of it.
void addTapEffect(Catalogue& catalogue, const Widgets& ui) {
    constexpr int kStars = 6;
    std::vector<Svg> frames;
    for (const double spread : {0.25, 0.48, 0.66, 0.8, 0.9, 0.96, 1.0}) {
        const double left = 1 - static_cast<double>(frames.size()) / 7;
        Svg burst =
            fmt::format(R"(<circle r="{:g}" fill="none" stroke="#fff" stroke-width="{:g}"/>)", 28 * spread, 9 * left);
        for (int i = 0; i < kStars; ++i) {
            burst += placed(ui.icon("star", 0, -34 * spread, 8 + 12 * left), 0, 0, 1, i * 360.0 / kStars + 30 * spread);
        }
        frames.push_back(group(fmt::format(R"(opacity="{:g}")", 0.4 + left), placed(burst, 41, 41)));
    }
    catalogue.addFrames("image/ui/tap.png", {82, 82}, frames);
}

/// A speech bubble that springs up from its tail. The last frame stays on screen until the second tap.
void addBubble(Catalogue& catalogue, const Widgets& ui, const std::string& path, const char* colour, const char* text) {
    const Svg bubble = ui.part("furniture", "bubble", tones(colour)) + ui.label(text, 0, -46, 28) +
                       ui.caption("TAP AGAIN", 0, -22, 13, kWhite);
    std::vector<Svg> frames;
    for (const double scale : {0.2, 0.42, 0.64, 0.84, 1.0, 1.08, 1.06, 1.0, 0.95, 0.96, 0.99, 1.0}) {
        frames.push_back(placed(bubble, 56, 77, scale));
    }
    catalogue.addFrames(path, {112, 80}, frames, 4);
}

}  // namespace

void addTapMarks(Catalogue& catalogue, const Widgets& ui) {
    addTapEffect(catalogue, ui);
    addBubble(catalogue, ui, "image/shop/buy.png", "#F0434F", "BUY?");
    addBubble(catalogue, ui, "image/shop/get.png", "#2FA84F", "GET!");
}

}  // namespace dashlings::art
