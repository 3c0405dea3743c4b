/*
 * Draws the ranking screen once for each entry of kTabs, along with the tab button that belongs to
 * it. The layout is the same for all; the tab gives just the colour, the icon and a column
 * heading.
 */
#include <fmt/format.h>

#include "painter/interface/screens.h"

namespace dashlings::art {
namespace {

struct Tab {
    const char* colour;
    const char* icon;
    const char* name;
    // Heading of the list's last column, while `name` is written on the tab button.
    const char* column;
};

constexpr Tab kTabs[] = {{kRed, "crown", "RATE", "RATE"},
                         {kBlue, "trophy", "TOTAL", "SCORE"},
                         {kMint, "calendar", "MONTH", "SCORE"},
                         {kOrange, "sun", "TODAY", "SCORE"}};

/// The whole screen but for a hole, under which the list scrolls.
Svg frame(const Widgets& ui, const Tab& tab) {
    const Svg playerCard =
        ui.plate({36, 44, 320, 212}, kViolet, 26) + ui.well({48, 130, 296, 52}) + ui.well({48, 186, 296, 52});
    const Svg columns = ui.label("RANK", 538, 99, 17) + ui.label("NAME", 588, 99, 17, kWhite, Align::Left) +
                        ui.label(tab.column, 864, 99, 17);
    // The hole holds eight whole rows, so nothing else tells that there are more.
    const Svg hint = ui.caption("DRAG THE LIST TO SCROLL", 528, 602, 16, kInk, Align::Left);
    // The tinted frame is painted before the icon and the headings, which would otherwise be
    // covered by it.
    return ui.part("scenery", "winnersStage") + playerCard + ui.part("furniture", "rankingFrame", tones(tab.colour)) +
           ui.icon(tab.icon, 596, 53, 62, -8) + columns + ui.plate({494, 495, 444, 48}, kCream, 16) +
           ui.icon("chevron", 538, 566, 26, -90) + ui.label("YOUR RANK", 562, 567, 20, kWhite, Align::Left) + hint;
}

}  // namespace

void addRanking(Catalogue& catalogue, const Widgets& ui) {
    // File numbers follow the order of kTabs, so RATE is 1 and TODAY is 4. Reordering the table
    // renumbers the pictures.
    int number = 1;
    for (const Tab& tab : kTabs) {
        catalogue.add(fmt::format("image/ranking/waku{}.png", number), kScreen, frame(ui, tab));
        // The button is 124 wide in a picture of 100, so its right end is cut off.
        catalogue.add(
            fmt::format("image/ranking/tab{}.png", number), {100, 90},
            ui.button({0, 0, 124, 90}, tab.colour) + ui.icon(tab.icon, 52, 32, 46) + ui.label(tab.name, 52, 66, 18));
        ++number;
    }
    catalogue.add("image/ranking/title.png", {220, 40}, ui.plate({0, 0, 220, 40}, kCream));
    addIconButton(catalogue, ui, "image/ranking/gohome.png", {90, 90}, kViolet, "home");
}

}  // namespace dashlings::art
