/*
 * Builds one hidden ring sprite that can be played again for each tap.
 */
#include "frame/tap_effect.h"

#include "frame/define.h"
#include "frame/images.h"

namespace dashlings {
namespace {

constexpr const char* kSheet = "image/ui/tap.png";
constexpr Size kFrameSize{82, 82};
constexpr Sequence kRing{.count = 7, .duration = 350ms, .loops = 1};

}  // namespace

Sprite clickImgInit(SpriteCache& sprites, const Group& parent, const Owner& owner) {
    sprites.newSpriteSet(kSheet, kFrameSize, 1, kRing.count);
    const Sprite ring = sprites.newSprite(parent, kSheet, "click1", kRing);
    // Uses a plain listener because SpriteHandlers stop after the first end, and the ring has to
    // hide after every run. The lambda holds its own copy of the handle.
    ring.setListener(owner.bind([ring](SpritePhase phase) {
        if (phase == SpritePhase::End) ring.setVisible(false);
    }));
    imgViewScale(ring, kFrameSize * refScale);
    ring.setVisible(false);
    return ring;
}

}  // namespace dashlings
