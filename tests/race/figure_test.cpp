#include "race/characters/figure.h"

#include <gtest/gtest.h>

#include "race/rules/standings.h"
#include "support/headless_device.h"

namespace dashlings::test {
namespace {

// The headless platform fails the test for a picture that is missing, or smaller than its frames.
TEST(Figure, EveryOutfitHasEveryLayerOfEveryPose) {
    SteppedClock clock;
    HeadlessDevice device(clock);
    SpriteCache sprites(device.engine);
    const Group stage = device.engine.stage().newGroup();
    stage.setPosition(kContentArea.centre());

    for (int slot = 1; slot <= kCharaSlots; ++slot) {
        for (int clothes = 1; clothes <= kClothesCount; ++clothes) {
            const Appearance look{characterInSlot(slot), {clothes, std::min(clothes, kShoesCount)}};
            Figure::running(stage, sprites, look, Figure::Gait::Run, 200ms);
            Figure::running(stage, sprites, look, Figure::Gait::Carry, 200ms);
            Figure::attacking(stage, look);
            Figure::jumping(stage, look);
            for (int kime = 1; kime <= race::kFinishPoses; ++kime) Figure::finishing(stage, look, kime);
            Figure::running(stage, sprites, look, Figure::Gait::Silhouette, 200ms);

            clock.advance(190ms);
            device.engine.step();
            const std::size_t layers = clothes > 1 ? 3 : look.kind() == CharaKind::Egg ? 1 : 2;
            EXPECT_EQ(device.look().size(), 7 * layers + 1) << nameOf(look.type) << " in " << clothes;
            stage.clear();
        }
    }
}

}  // namespace
}  // namespace dashlings::test
