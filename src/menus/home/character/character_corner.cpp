/*
 * Shows the character in the chosen slot and lets the player browse, buy and level up. Buying and
 * levelling both go through the shared checkout: a first tap marks, a second commits, and
 * raiseLevel then delivers and saves. The chosen slot and the levels live in the save data, so
 * each drawing method reads them afresh.
 */
#include "menus/home/character/character_corner.h"

#include "menus/home/price_tag.h"
#include "menus/home/prices.h"
#include "race/characters/figure.h"

namespace dashlings::menus {
namespace {

constexpr Vec2 kFeet = CharacterCorner::kPedestal - Vec2{0, 24};
constexpr float kFigureScale = 1.25f;
constexpr Millis kStride = 100ms;

}  // namespace

CharacterCorner::CharacterCorner(const Kit& kit, const Layers& layers, SaveData& save, Checkout& checkout,
                                 Handlers handlers)
    : kit_(kit),
      figureLayer_(layers.figure),
      save_(save),
      checkout_(checkout),
      handlers_(std::move(handlers)),
      profile_(kit, layers.profile, save.player) {
    if (!isOwned()) save.player.charaNum = 1;
    charaDraw();
}

// The mark goes too, since it was made for the figure that is being replaced.
void CharacterCorner::charaDraw() {
    checkout_.clearMark();
    figureLayer_.clear();
    const auto gait = isOwned() ? Figure::Gait::Run : Figure::Gait::Silhouette;
    const Figure figure = Figure::running(figureLayer_, kit_.sprite, {shown(), chara().equ}, gait, kStride);
    figure.setScale(kFigureScale);
    figure.standOn(kFeet);
    if (!isOwned()) drawPriceTag(figureLayer_, dataOf(shown()).money, {kFeet.x, 180});
}

void CharacterCorner::showProfile(bool shown) {
    checkout_.clearMark();
    shown ? profile_.profDraw() : profile_.hide();
}

void CharacterCorner::charaChange(Direction direction) {
    // Left adds one less than a full round instead of subtracting, which keeps the remainder from
    // going negative. With five slots, left from 1 gives (0 + 4) % 5 + 1 = 5, and right from 5
    // gives 1.
    const int step = direction == Direction::Right ? 1 : kCharaSlots - 1;
    save_.player.charaNum = (slot() - 1 + step) % kCharaSlots + 1;
    charaDraw();
}

void CharacterCorner::buyChara(Place place) {
    if (isOwned()) return;
    const bool onFigure = place == Place::Figure;
    const Mark mark{onFigure ? Mark::Action::BuyOnFigure : Mark::Action::BuyOnProfile, slot()};
    const TapOutcome outcome = checkout_.tap(mark, dataOf(shown()).money, handlers_.wantsGold);
    if (outcome == TapOutcome::Committed) {
        const bool kept = raiseLevel("sound/itembuy.wav");
        // Drawn whether or not the purchase was kept: the save data holds either the new level or
        // the restored one.
        charaDraw();
        if (kept) handlers_.bought();
    } else if (outcome == TapOutcome::Marked) {
        if (!onFigure) return checkout_.showOk(Profile::kButtonPlace);
        // The bubble sits above the scaled head: a figure 80 high reaches 100 above its feet, and
        // the bubble is placed at 114.
        const float height = figureSize(kindOf(shown())).height * kFigureScale;
        checkout_.showBubble("image/shop/buy.png", kFeet - Vec2{0, height + 14});
    }
}

void CharacterCorner::lvup() {
    // Leaves before the checkout is asked, so no gold is spent and the present mark stays.
    if (!isOwned() || chara().level >= kMaxLevel) return;
    const Mark mark{Mark::Action::LevelUp, slot()};
    const TapOutcome outcome = checkout_.tap(mark, levelUpCost(chara().level), handlers_.wantsGold);
    if (outcome == TapOutcome::Committed) {
        raiseLevel("sound/lvup.wav");
        profile_.profDraw();
    } else if (outcome == TapOutcome::Marked) {
        profile_.previewLevelUp();
        checkout_.showOk(Profile::kButtonPlace);
    }
}

// The level rises before keep, which saves it together with the price: the level is in the player
// section and the gold in the data section. The sound waits until both are kept.
bool CharacterCorner::raiseLevel(const std::string& sound) {
    ++chara().level;
    if (!checkout_.keep({Section::Player, Section::Data})) return false;
    kit_.se.play(sound);
    return true;
}

}  // namespace dashlings::menus
