/*
 * Composes the home screen's pictures and files each in the catalogue under its own path. A
 * drawing is a string of pieces painted in order, so a later piece covers an earlier one. Pressed,
 * disabled and mirrored variants are made from the finished drawing, so a change to it reaches
 * them as well. The groups that addHome() calls share nothing but the catalogue and the widgets.
 */
#include "painter/interface/bottom_bar.h"
#include "painter/interface/screens.h"

namespace dashlings::art {
namespace {

constexpr Size kProfileButton{167, 80};

void addBottomBar(Catalogue& catalogue, const Widgets& ui) {
    // Both bars share this well and differ in the gold one: 120 to 426 on the first, 52 to 376 on
    // the second.
    constexpr Span kRateWell{458, 736};
    // Covers x from 117 to 147 and so overlaps the gold well, which starts at 120. It has to come
    // after the bar to stay visible.
    const Svg buyMore = ui.plate({117, 61, 30, 30}, kTurf) + ui.icon("plus", 132, 75, 17);
    catalogue.add("image/menu/menu.png", kBar, bottomBar(ui, {120, 426}, kRateWell) + buyMore);
    catalogue.add("image/ui/menu.png", kBar, bottomBar(ui, {52, 376}, kRateWell));

    catalogue.add("image/menu/menu_home.png", kBarButton, homeButton(ui, kBlue));
    catalogue.add("image/menu/menu_se.png", kBarButton, ui.button(kBarButtonFace, kBlue));
    // The on and off pictures hold just the icon; the plain face is menu_se.png.
    catalogue.add("image/menu/menu_se_on.png", kBarButton, ui.icon("soundOn", 53, 50, 62));
    catalogue.add("image/menu/menu_se_off.png", kBarButton, ui.icon("soundOff", 52, 50, 62));
    catalogue.add(
        "image/menu/menu_lim.png", kBarButton,
        ui.button(kBarButtonFace, kMint) + ui.well({16, 38, 74, 44}, "#1B7F73") + ui.icon("bolt", 53, 21, 41, 8));
}

void addMatchButton(Catalogue& catalogue, const Widgets& ui) {
    const Size size{476, 196};
    const Svg flag = ui.icon("flag", 0, 0, 112, -12);
    // The red face leaves a gold rim: 14 at the left and right, 13 above and 196 - 13 - 158 = 25
    // below.
    const Svg button = ui.button(whole(size), kGold, 56) + ui.button({14, 13, 448, 158}, kRed, 44) +
                       placed(flag, 98, 90) + ui.label("RACE!", 300, 74, 88) +
                       ui.caption("4-PLAYER MATCH", 300, 134, 25, kCream) + ui.icon("sparkle", 440, 28, 44);
    catalogue.add("image/menu/bt_match.png", size, button);
    catalogue.add("image/menu/bt_match_h.png", size, ui.pressed(button, size));
    catalogue.add("image/menu/bt_match_n.png", size, ui.disabled(button));
}

// Positions follow the size. At 122 by 100 the face starts 10 down, the icon goes to (61, 36) with
// size 62, and the text to (61, 76).
Svg captionedButton(const Widgets& ui, Size size, std::string_view colour, const std::string& icon,
                    std::string_view text) {
    const Box box = whole(size);
    return ui.button({0, 10, box.width, box.height - 10}, colour, 24) +
           ui.icon(icon, box.width / 2, box.height * 0.36, box.height * 0.62) +
           ui.label(text, box.width / 2, box.height - 24, 20);
}

void addCharacterCorner(Catalogue& catalogue, const Widgets& ui) {
    catalogue.add("image/ui/select_stage.png", {240, 160}, ui.part("furniture", "pedestal"));
    const auto addPageButton = [&](const char* path, const char* colour, const char* icon, const char* text) {
        // Clear at the foot and the sides, where a mascot's ears and horns pass.
        constexpr Size kPicture{122, 106};
        constexpr double kScale = 0.86;
        const Svg button = captionedButton(ui, {kPicture.width, 100}, colour, icon, text);
        // The button is drawn 122 by 100 and scaled from the top left corner to 104.92 by 86. Half
        // of the spare width, 8.54, goes to each side, and 106 - 86 = 20 stays free below.
        catalogue.add(path, kPicture, placed(button, kPicture.width * (1 - kScale) / 2, 0, kScale));
    };
    addPageButton("image/menu/bt_rank.png", "#9A72F5", "trophy", "RANKING");
    addPageButton("image/menu/bt_record.png", kMint, "medal", "RECORDS");

    const Size shop{122, 92};
    // Fills its picture, unlike the two page buttons, which are shrunk.
    const Svg shopButton = captionedButton(ui, shop, kOrange, "shorts", "SHOP");
    catalogue.add("image/menu/custom.png", shop, shopButton);
    catalogue.add("image/menu/custom_n.png", shop, ui.disabled(shopButton));

    // Drawn around the origin so that it can be flipped there; both arrows are then moved to the
    // middle of 104 by 176.
    const Svg arrow = ui.icon("pointer", 4, 0, 92);
    catalogue.add("image/menu/right.png", {104, 176}, placed(arrow, 52, 88));
    catalogue.add("image/menu/left.png", {104, 176}, placed(mirrored(arrow), 52, 88));
}

Svg statusPanel(const Widgets& ui) {
    constexpr std::pair<const char*, const char*> kRows[] = {
        {"shoe", "SPEED"}, {"burst", "ATTACK"}, {"jump", "JUMP"}, {"coin", "GOLD"}, {"dash", "START"}};
    Svg panel = ui.plate({0, 0, 366, 200}, kCream);
    // Rows sit at 36, 68, 100, 132 and 164, and each well reaches 12 either way. The last ends at
    // 176, inside the panel's 200; a sixth row would end at 208 and run over the foot.
    double y = 36;
    for (const auto& [icon, name] : kRows) {
        panel += ui.icon(icon, 27, y, 27) + ui.caption(name, 45, y, 17, kInk, Align::Left) +
                 ui.well({121, y - 12, 231, 24}, kNight, 5);
        y += 32;
    }
    return panel;
}

void addProfile(Catalogue& catalogue, const Widgets& ui) {
    // The level plate starts at 392 and is 148 wide, which ends it flush with the name plate at
    // 540.
    catalogue.add("image/menu/username.png", {540, 64},
                  ui.plate({0, 0, 540, 64}, kNight, 30) + ui.icon("star", 35, 30, 38) +
                      ui.plate({392, 0, 148, 64}, kViolet, 30) + ui.label("Lv", 428, 33, 28, kGold));
    catalogue.add("image/menu/status.png", {366, 200}, statusPanel(ui));
    catalogue.add("image/menu/nextexp.png", {167, 108},
                  ui.plate({0, 0, 167, 108}, kCream) + ui.icon("coin", 45, 28, 32) + ui.caption("COST", 100, 28, 22) +
                      ui.well({12, 49, 143, 45}));
    // The first entry spells out std::pair and so settles the type of the list; the others can
    // then be bare braces.
    for (const auto& [name, colour] : {std::pair{"normal", "#4FB6F2"}, {"bonus", kGold}, {"lvup", "#FF7FB0"}}) {
        catalogue.add(std::string("image/menu/bar_") + name + ".png", {32, 18},
                      ui.part("furniture", "statBar", tones(colour)));
    }

    // Icon and text sit at fixed numbers that suit kProfileButton, so a change of that size means
    // moving them too.
    const auto addButton = [&](const char* path, const char* colour, const char* icon, const char* text) {
        catalogue.add(
            path, kProfileButton,
            ui.button(whole(kProfileButton), colour, 24) + ui.icon(icon, 33, 37, 38) + ui.label(text, 105, 36, 30));
    };
    addButton("image/menu/lvup.png", kTurf, "up", "Lv UP");
    addButton("image/menu/cbuy.png", kOrange, "coin", "BUY");
    addButton("image/menu/lvupok.png", kRed, "check", "OK?");
}

void addRecovery(Catalogue& catalogue, const Widgets& ui) {
    // The tail is placed at 195, 5 above the plate's foot at 200, so that the two join without a
    // gap.
    catalogue.add("image/menu/rep_win.png", {420, 220},
                  ui.plate({12, 0, 408, 200}, kMint, 28) + placed(ui.part("furniture", "bubbleTail"), 38, 195) +
                      ui.icon("bolt", 100, 27, 36, 8) + ui.label("ENTRY POINTS", 226, 26, 26) +
                      ui.well({24, 50, 384, 132}, kCream, 18) + ui.caption("NEXT POINT IN", 154, 80, 20) +
                      ui.well({60, 102, 188, 64}, kSand) + ui.caption("REFILL", 315, 161, 20));
    catalogue.add(
        "image/menu/rep_use.png", {86, 86},
        ui.button({0, 0, 86, 86}, kGold) + ui.icon("ticket", 42, 34, 58, -14) + ui.plate({49, 50, 37, 31}, kWhite, 12));
}

}  // namespace

// No group reads what another has added, so their order is free, but a path can be used only once.
void addHome(Catalogue& catalogue, const Widgets& ui) {
    catalogue.add("image/menu/bg_in.png", kScreen, ui.part("scenery", "stadium"));
    catalogue.add("image/ui/loading.png", {280, 64},
                  ui.plate({0, 0, 280, 64}, kNight, 30) + ui.label("LOADING...", 140, 29, 34));
    addBottomBar(catalogue, ui);
    addMatchButton(catalogue, ui);
    addCharacterCorner(catalogue, ui);
    addProfile(catalogue, ui);
    addRecovery(catalogue, ui);
}

}  // namespace dashlings::art
