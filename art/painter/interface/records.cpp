/*
 * Draws the records page with its scroll bar, the rewards in their different states, and two small
 * boxes. Variants of a picture share size and position, so they line up with each other.
 */
#include "painter/interface/screens.h"

namespace dashlings::art {
namespace {

void addPage(Catalogue& catalogue, const Widgets& ui) {
    // The ribbon is placed at 22, above the plate's top at 44, which is why the plate does not
    // fill the picture.
    catalogue.add("image/record/record_page.png", {580, 640},
                  ui.plate({0, 44, 580, 596}, kMint, 30) + ui.well({12, 96, 556, 530}, kCream, 18) +
                      placed(ui.part("furniture", "ribbon"), 110, 22) + ui.label("RECORDS", 290, 50, 36));
    catalogue.add("image/record/record_line.png", {520, 6}, ui.part("furniture", "rule"));
    catalogue.add("image/record/record_add.png", {360, 64},
                  ui.button({0, 0, 360, 64}, kBlue, 30) + ui.label("PAST RECORDS", 160, 28, 28) +
                      ui.icon("chevron", 310, 29, 32, 90));
    // This and the next are one part in two tones, so their shapes match.
    catalogue.add("image/record/scroll_base.png", {16, 48}, ui.part("furniture", "scrollBar", tones(kSand)));
    catalogue.add("image/record/scroll_bar.png", {16, 48}, ui.part("furniture", "scrollBar", tones(kOrange)));
}

void addRewards(Catalogue& catalogue, const Widgets& ui) {
    const Svg medal = ui.icon("medal", 32, 40, 68);
    catalogue.add("image/record/medal.png", {64, 80}, medal);
    // The opacity is set on the group, so the medal fades as a whole and its overlapping pieces do
    // not show through one another.
    catalogue.add("image/record/medal_n.png", {64, 80}, group(R"(opacity=".6")", ui.disabled(medal)));

    const Size gift{72, 68};
    const Svg present = ui.icon("present", 36, 34, 64);
    catalogue.add("image/record/present.png", gift, present);
    catalogue.add("image/record/present_n.png", gift, group(R"(opacity=".6")", ui.disabled(present)));
    catalogue.add("image/record/present_g.png", gift,
                  ui.icon("openPresent", 36, 34, 64) + ui.icon("check", 38, 20, 44));

    const Size tag{124, 40};
    // Shared by the three tags. It runs from 8 to 116 in a width of 124, which leaves 8 free at
    // either end for an icon to reach past it.
    const Svg plate = ui.plate({8, 3, 108, 36}, kWhite, 17);
    catalogue.add("image/record/m_gold.png", tag, plate + ui.icon("coin", 24, 20, 40));
    catalogue.add("image/record/m_ticket.png", tag, plate + ui.icon("ticket", 28, 20, 44, -12));
    catalogue.add("image/record/m_map.png", tag, plate + ui.icon("map", 22, 20, 42) + ui.caption("STAGE", 77, 20, 17));
}

}  // namespace

void addRecords(Catalogue& catalogue, const Widgets& ui) {
    addPage(catalogue, ui);
    addRewards(catalogue, ui);
    for (const auto& [path, size] :
         {std::pair{"image/record/rec1.png", Size{40, 40}}, {"image/record/rec2.png", {52, 40}}}) {
        // The white well keeps 8 of red on each side: it is 24 by 24 in the first box and 36 by 24
        // in the second.
        catalogue.add(path, size, ui.plate(whole(size), kRed) + ui.well(whole(size).inset(8), kWhite, 12));
    }
}

}  // namespace dashlings::art
