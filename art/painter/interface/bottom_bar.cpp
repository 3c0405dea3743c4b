/*
 * Joins the pieces of the bar and of its home button, with later pieces painted over earlier ones.
 */
#include "painter/interface/bottom_bar.h"

namespace dashlings::art {

Svg bottomBar(const Widgets& ui, Span gold, Span rate) {
    // Wells and icons are both placed from the span's left end, so they move together.
    const auto well = [&](Span span) { return ui.well({span.left, 24, span.right - span.left, 58}, kNight, 29); };
    return ui.part("furniture", "bottomBar") + well(gold) + ui.icon("coin", gold.left + 7, 51, 46) + well(rate) +
           ui.icon("crown", rate.left + 28, 42, 48) + ui.label("RATE", rate.left + 28, 72, 19, kGold);
}

Svg homeButton(const Widgets& ui, std::string_view colour) {
    return ui.button(kBarButtonFace, colour) + ui.icon("home", 53, 50, 60);
}

}  // namespace dashlings::art
