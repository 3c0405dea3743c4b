/*
 * Builds the pictures shown over a race and files them in the catalogue by image path. addControls
 * drives the helpers, which take shapes from part sheets, recolour them by swapping tones and move
 * them from their own origin to a spot in the picture. Slots and places count from 1 to 4
 * throughout, while the colour tables they index start at 0. The drawing made by ordinal is
 * centred about the origin, so callers place it themselves.
 */
#include <fmt/format.h>

#include "painter/world/race_pictures.h"

namespace dashlings::art {
namespace {

/// A race button's picture is as large as its touch area, half the screen, and clear but for one corner.
constexpr Size kTouchArea{480, 480};
// Distance of a pad's centre from the side and the bottom of the touch area: attack lands at (84,
// 396) and jump at (396, 396).
constexpr double kPadInset = 84;
constexpr double kItemInset = 100;  ///< Where the game centres the held item.

// `name` picks both the sign and the files: "jump" needs a part called "jumpSign" and yields
// jump.png and jump_p.png.
void addPad(Catalogue& catalogue, const std::string& name, const char* colour, double x) {
    const PartSheet& parts = catalogue.sheet("world/controls");
    const double y = kTouchArea.height - kPadInset;
    const Svg sign = parts.part(name + "Sign");
    catalogue.add(fmt::format("image/ui/{}.png", name), kTouchArea,
                  placed(parts.part("pad", tones(colour)) + sign, x, y));
    // Lit up as well as pushed in: a thumb hides most of it.
    catalogue.add(fmt::format("image/ui/{}_p.png", name), kTouchArea,
                  placed(parts.part("pad", tones(kGold)) + sign, x, y + 5, 0.9));
}

// `slot` must start at 1, since the colour is looked up at slot - 1.
void addSlotMarks(Catalogue& catalogue, const Widgets& ui, int slot) {
    const PartSheet& parts = catalogue.sheet("world/controls");
    const Swaps colours = tones(kSlotColours[slot - 1]);
    catalogue.add(fmt::format("image/ui/pmark{}.png", slot), {44, 54},
                  placed(parts.part("pin", colours), 22, 23) + ui.label(std::to_string(slot), 22, 22, 24));
    catalogue.add(fmt::format("image/ui/place/w{}.png", slot), {130, 130},
                  placed(parts.part("badge", colours), 65, 65));
    catalogue.add(fmt::format("image/ui/place/op_waku{}.png", slot), {264, 264},
                  placed(parts.part("lens", colours), 132, 132));
}

void addNotices(Catalogue& catalogue, const Widgets& ui) {
    // The word stands above the middle, clear of a mascot's head.
    catalogue.add("image/ui/swait.png", {440, 190}, ui.label("READY?", 220, 56, 96, kCream));
    const Svg splat = catalogue.sheet("world/effects").part("splat");
    catalogue.add("image/ui/sgo.png", {420, 230}, placed(splat + ui.label("GO!", 0, -2, 124, kGold), 210, 115, 1, -4));
}

}  // namespace

Svg ordinal(const Widgets& ui, int place, double size) {
    // Both tables are indexed by place - 1 without a check, so `place` must be 1 to 4.
    constexpr std::array kEndings{"st", "nd", "rd", "th"};
    constexpr std::array kMedals{kGold, "#E4E9F8", "#F0A468", "#C4B4FA"};
    const char* colour = kMedals[place - 1];
    // Offsets scale with `size`. At 46 the digit sits about 12 left of the origin, and the ending
    // about 14 right, 9 lower and 19 high.
    return ui.label(std::to_string(place), size * -0.26, 0, size, colour) +
           ui.label(kEndings[place - 1], size * 0.31, size * 0.2, size * 0.42, colour);
}

void addControls(Catalogue& catalogue, const Widgets& ui) {
    const PartSheet& parts = catalogue.sheet("world/controls");
    addPad(catalogue, "attack", kRed, kPadInset);
    addPad(catalogue, "jump", kBlue, kTouchArea.width - kPadInset);
    catalogue.add("image/item/iwin.png", kTouchArea,
                  placed(parts.part("itemWindow"), kItemInset, kTouchArea.height - kItemInset));
    catalogue.add("image/ui/len.png", {672, 60}, placed(parts.part("track"), 48, 30));
    catalogue.add("image/ui/pmark.png", {80, 96}, placed(parts.part("cursor"), 40, 48));
    addNotices(catalogue, ui);

    // The order matters: the frame at index 0 is "1st" and the one at index 3 is "4th".
    std::vector<Svg> places;
    for (int number = 1; number <= 4; ++number) {
        addSlotMarks(catalogue, ui, number);
        places.push_back(placed(ordinal(ui, number, 46), 30, 33));
    }
    catalogue.addFrames("image/ui/rank.png", {60, 60}, places);
}

}  // namespace dashlings::art
