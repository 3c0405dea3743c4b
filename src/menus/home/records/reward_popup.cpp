/*
 * Builds the window that announces a paid reward: a shade over the screen, then the artwork, the
 * texts from announce() and the OK button. The parts are placed by shares of the window's scaled
 * height, so they follow a change of kScale.
 */
#include "menus/home/records/reward_popup.h"

#include "frame/images.h"
#include "menus/home/records/record_texts.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

/// Of the news window, whose artwork the popup shares.
constexpr float kScale = 0.7f;
constexpr Vec2 kCentre = screenPoint(0.5f, 0.44f);
/// Over the rest of the screen, which does not answer meanwhile.
constexpr float kShade = 0.5f;

}  // namespace

void RewardPopup::open(Reward reward) {
    // The shade and window have to cover whatever else shares the parent.
    layer_.toFront();
    layer_.newRectangle(kContentArea, kInk).setAlpha(kShade);
    window_ = layer_.newImage("image/news/window.png").setScale(kScale * refScale).setPosition(kCentre);
    const Size size = window_.scaledSize();
    // A share of 0 is the window's centre, and negative shares lie above it.
    const auto down = [&](float share) { return kCentre + Vec2{0, share * size.height}; };
    const Size box{0.8f * size.width, 0.35f * size.height};

    const RewardText text = announce(reward, kit_.run);
    newLabel(layer_, text.title, down(-0.25f), {.size = 15, .room = box.width});
    layer_.newText(text.body, {.size = 11, .box = box, .align = TextAlign::Centre})
        .setAnchor(anchor::kTop)
        .setPosition(down(-0.15f));
    newArtwork(layer_, "image/record/present.png", down(0.2f));
    // Shrunk by the same factor as the window: 590 * 0.7 = 413 wide.
    kit_.newButton(layer_, kCloseId, "image/news/move.png", Size{590, 68} * kScale, down(0.385f));
    newLabel(layer_, "OK", down(0.38f), {.size = 13});
    kit_.se.play("sound/mapopen.wav");
}

}  // namespace dashlings::menus
