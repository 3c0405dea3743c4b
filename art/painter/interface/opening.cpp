/*
 * Composes the boot logos, the title, the name entry and the news window. Characters are posed and
 * dressed by figure(), then set on scenery in layers, with later strings painted over earlier
 * ones. Drawings that are reused are made around the origin, so that placed() can move and scale
 * them for each picture.
 */
#include "painter/cast/figure.h"
#include "painter/cast/poses.h"
#include "painter/interface/screens.h"

namespace dashlings::art {
namespace {

constexpr Size kLogo{600, 210};

// Centred on the origin, which is why it goes to (300, 105) in kLogo, the middle of 600 by 210.
Svg logo(const Widgets& ui, const std::string& language) {
    return ui.part("logo", language) + ui.icon("star", 274, -78, 40, 16) + ui.icon("sparkle", 288, -40, 20) +
           ui.icon("sparkle", -280, -66, 30);
}

// Callers take `pose` from posesOf() of the same character, so that body and pose match.
Svg figure(Catalogue& catalogue, const cast::Character& who, const cast::Pose& pose, int clothes, int shoes) {
    return cast::Figure(catalogue, who, pose).dressed(clothes, shoes);
}

/// The whole cast in full flight, between the logo and the prompt.
Svg titleRace(Catalogue& catalogue, const Widgets& ui) {
    using namespace cast;
    const Svg shadow = ui.part("scenery", "shadow");
    // Shadow and dust come first, to lie under the figure. `frame` indexes the run unchecked and
    // must stay below kRunFrames.
    const auto running = [&](const Character& who, size_t frame, int clothes, int shoes) {
        return shadow + ui.part("scenery", "dust") + figure(catalogue, who, posesOf(who).run[frame], clothes, shoes);
    };
    // The shadow stays on the ground, smaller, while the figure rises. `height` is scaled with the
    // rest: 74 at 1.15 lifts the wizard by 85.1 on the title.
    const auto leaping = [&](const Character& who, double height, int clothes, int shoes) {
        return placed(shadow, 0, 0, 0.7) +
               placed(figure(catalogue, who, posesOf(who).jump, clothes, shoes), 0, -height, 1, -6);
    };
    Svg coins;
    for (const auto& [x, y] : {std::pair{752, 290}, {800, 300}, {842, 326}}) coins += ui.icon("coin", x, y, 36);
    // Coins go first and so lie behind everyone. Where two characters overlap, the one further
    // right is in front, as they are listed from left to right.
    return coins + placed(running(kBull, 0, 5, 3), 112, 528, 1.12, -2) +
           placed(leaping(kWizard, 74, 1, 4), 262, 518, 1.15) + placed(running(kRabbit, 3, 6, 2), 392, 516, 1.12) +
           placed(running(kBear, 0, 2, 5), 556, 516, 1.15) + placed(leaping(kArcher, 86, 1, 3), 690, 518, 1.15) +
           placed(running(kRunner, 0, 2, 2), 826, 526, 1.4, 4);
}

// Everything is set out from the middle, so one layout serves both shapes. At 480 by 320 the
// middle is (240, 160), which puts the rays at y 114, the figure at 182 and the logo at 226. The
// rays' size of 700 exceeds both sides of either picture, so that they run off the edges.
void addBootLogo(Catalogue& catalogue, const Widgets& ui, const std::string& path, Size size) {
    const double x = size.width / 2.0;
    const double y = size.height / 2.0;
    catalogue.add(
        path, size,
        ui.part("scenery", "splash") + group(R"(opacity=".5")", ui.icon("rays", x, y - 46, 700)) +
            placed(figure(catalogue, cast::kRunner, cast::posesOf(cast::kRunner).finish[0], 2, 2), x, y + 22, 1.15) +
            placed(logo(ui, "english"), x, y + 66, 0.5));
    // Has to follow add(), because the twin is made from the stored picture.
    catalogue.addTwin(path);
}

void addBoot(Catalogue& catalogue, const Widgets& ui) {
    addBootLogo(catalogue, ui, "extension/logo/logo_parallel.png", {480, 320});
    addBootLogo(catalogue, ui, "extension/logo/logo_vertical.png", {320, 480});
    catalogue.add("image/ui/waku.png", kScreen, ui.part("television", "bezel"));
    catalogue.add("image/ui/remcon.png", {260, 440}, ui.part("television", "remote"));
}

void addTitle(Catalogue& catalogue, const Widgets& ui) {
    // The bezel goes last, to lie over scenery and runners alike.
    catalogue.add("image/ui/title.png", kScreen,
                  ui.part("scenery", "countryside") + titleRace(catalogue, ui) + ui.part("television", "bezel"));
    catalogue.add("image/ui/logo.png", kLogo, placed(logo(ui, "japanese"), 300, 105));
    catalogue.add("image/ui/logo_e.png", kLogo, placed(logo(ui, "english"), 300, 105));
    catalogue.add(
        "image/ui/tap1.png", {420, 72},
        ui.label("TAP TO START", 210, 34, 42) + ui.icon("star", 22, 35, 38, -12) + ui.icon("star", 398, 35, 38, 12));
    catalogue.add("image/ui/more.png", {140, 84},
                  ui.button({0, 6, 140, 72}, kBlue) + ui.icon("apps", 31, 39, 36) + ui.label("MORE", 92, 29, 21) +
                      ui.label("APPS", 92, 51, 21));
}

void addNameEntry(Catalogue& catalogue, const Widgets& ui) {
    // The inner well leaves 16 of gold at the sides and above, and 376 - 16 - 338 = 22 below.
    const Svg board = ui.plate({120, 124, 720, 376}, kGold, 44) + ui.well({136, 140, 688, 338}, "#4A3A94", 30);
    const auto cheering = [&](const cast::Character& who) {
        return figure(catalogue, who, cast::posesOf(who).cheer[0], 2, 2);
    };
    // These two are placed at y 230, within the board's 124 to 500, and painted before it, so the
    // board hides what falls behind it. Mirroring comes before placing, so that a figure flips
    // about its own axis and not about the screen's edge.
    const Svg behind =
        placed(cheering(cast::kBear), 268, 230, 0.94) + placed(mirrored(cheering(cast::kRabbit)), 692, 230, 0.94);
    const Svg before =
        placed(cheering(cast::kRunner), 84, 542, 1.15) + placed(mirrored(cheering(cast::kWizard)), 878, 540, 1.15);
    catalogue.add("image/ui/name_bg.png", kScreen,
                  ui.part("scenery", "countryside") + behind + board + before + ui.part("television", "bezel"));
    catalogue.add("image/ui/name_username.png", {440, 84},
                  ui.icon("pencil", 46, 42, 62) + ui.label("YOUR NAME", 252, 42, 50, kGold));
    catalogue.add(
        "image/ui/name_send.png", {260, 84},
        ui.button({0, 0, 260, 84}, kTurf, 40) + ui.label("OK!", 118, 37, 44) + ui.icon("chevron", 196, 38, 38));
}

/// The window also announces rewards, so its crest says nothing about news.
void addNews(Catalogue& catalogue, const Widgets& ui) {
    // One wing left of the origin and its mirror image on the right make a matching pair under the
    // star. The crest then goes to 380, half the window's width, and to 52, across the plate's top
    // edge at 56.
    const Svg wing = ui.icon("wing", -70, 0, 92);
    catalogue.add("image/news/window.png", {760, 540},
                  ui.plate({0, 56, 760, 484}, kGold, 44) + ui.well({16, 72, 728, 448}, kNight, 30) +
                      placed(wing + mirrored(wing) + ui.icon("star", 0, 0, 98), 380, 52) +
                      group(R"(opacity=".3")", ui.icon("sparkle", 702, 110, 34) + ui.icon("sparkle", 722, 142, 18) +
                                                   ui.icon("sparkle", 46, 484, 26)));
    catalogue.add("image/news/move.png", {590, 68}, ui.button({0, 0, 590, 68}, "#2F7BF0", 32));
    addIconButton(catalogue, ui, "image/news/close.png", {76, 76}, kRed, "cross");
    addIconButton(catalogue, ui, "image/news/next.png", {72, 96}, kMint, "chevron");
    // The same chevron as for next, pointed the other way by a half turn.
    addIconButton(catalogue, ui, "image/news/prev.png", {72, 96}, kMint, "chevron", 180);
}

}  // namespace

void addOpening(Catalogue& catalogue, const Widgets& ui) {
    addBoot(catalogue, ui);
    addTitle(catalogue, ui);
    addNameEntry(catalogue, ui);
    addNews(catalogue, ui);
}

}  // namespace dashlings::art
