/*
 * Draws the profile panel for the player's chosen character, and decides which of its two buttons
 * is offered. profDraw clears the panel and builds it again from the player section, so it has to
 * run after each change of slot or level. The bars come from statBars, one row for each entry, and
 * previewLevelUp adds to a panel already drawn.
 */
#include "menus/home/character/profile.h"

#include "frame/images.h"
#include "menus/home/character/stat_bars.h"
#include "menus/home/prices.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

constexpr Size kButtonPixels{167, 80};
constexpr Vec2 kCostPlace{251, 199};
constexpr DigitStyle kCostDigits{.scale = 0.7f};

/// The left end of the first row's bar.
constexpr Vec2 kBarsOrigin{85, 181};
// Bars 9 high on rows 16 apart leave 7 between them.
constexpr float kRowHeight = 16;
constexpr float kBarHeight = 9;

constexpr char kBaseBar[] = "image/menu/bar_normal.png";
constexpr char kBonusBar[] = "image/menu/bar_bonus.png";
constexpr char kPreviewBar[] = "image/menu/bar_lvup.png";

}  // namespace

// Both buttons share one place, so no more than one may be available at a time; profDraw and hide
// see to that. The player section is held by reference and must outlive the profile.
Profile::Profile(const Kit& kit, const Group& layer, const PlayerSection& player)
    : player_(player),
      panel_(layer.newGroup()),
      levelUp_(kit.newButton(layer, kLevelUpId, "image/menu/lvup.png", kButtonPixels, kButtonPlace)),
      buy_(kit.newButton(layer, kBuyId, "image/menu/cbuy.png", kButtonPixels, kButtonPlace)) {}

void Profile::profDraw() {
    panel_.clear();
    newArtwork(panel_, "image/menu/username.png", {158, 144});
    newLabel(panel_, player_.name.value_or(""), {56, 144}, {.size = 15, .room = 160, .anchor = anchor::kLeft});
    newArtwork(panel_, "image/menu/status.png", {114.5f, 213});
    newArtwork(panel_, "image/menu/nextexp.png", {251, 190});

    const CharaInfo& chara = player_.chara(player_.charaNum);
    const bool canGrow = chara.isOwned() && chara.level < kMaxLevel;
    if (chara.isOwned()) {
        newDigits(panel_, chara.level, {266, 143}, {.scale = 0.8f});
        // At the top level there is no next cost. Below it, level 7 shows 7 * 20 = 140.
        newDigits(panel_, canGrow ? std::to_string(levelUpCost(chara.level)) : "---", kCostPlace, kCostDigits);
    } else {
        newDigits(panel_, dataOf(characterInSlot(player_.charaNum)).money, kCostPlace, kCostDigits);
    }
    // An owned character at the top level gets neither button.
    levelUp_.setAvailable(canGrow);
    buy_.setAvailable(!chara.isOwned());
    drawBars(chara);
}

void Profile::hide() {
    panel_.clear();
    levelUp_.setAvailable(false);
    buy_.setAvailable(false);
}

void Profile::previewLevelUp() {
    const int level = player_.chara(player_.charaNum).level;
    for (int row = 0; const StatBar& bar : statBars(characterInSlot(player_.charaNum), level)) {
        // The preview starts where base and bonus end, so it shows what one more level would add.
        drawBar(kPreviewBar, row++, bar.base + bar.bonus, bar.oneLevel);
    }
}

void Profile::drawBars(const CharaInfo& chara) {
    for (int row = 0; const StatBar& bar : statBars(characterInSlot(player_.charaNum), chara.level)) {
        // A character not yet owned has its base drawn in the preview picture, since all of it is
        // still to be gained.
        drawBar(chara.isOwned() ? kBaseBar : kPreviewBar, row, 0, bar.base);
        drawBar(kBonusBar, row++, bar.base, bar.bonus);
    }
    if (!chara.isOwned()) previewLevelUp();
}

void Profile::drawBar(const char* picture, int row, float from, float width) {
    // Rows without a base, a bonus or a gain come here with width 0 and get no image.
    if (width <= 0) return;
    // Anchored on the left, so that bars of one row join end to end. Row 2 from 50 starts at 85 +
    // 50 = 135 across and 181 + 32 = 213 down.
    newImage(panel_, picture, {width, kBarHeight})
        .setAnchor(anchor::kLeft)
        .setPosition(kBarsOrigin + Vec2{from, kRowHeight * row});
}

}  // namespace dashlings::menus
