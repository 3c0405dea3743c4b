/*
 * Builds racer figures on a headless device and steps its engine by a hand-driven clock. The first
 * test puts one figure of each pose on the stage for every outfit and compares the number of
 * pictures drawn with the number of layers expected. The second lets a figure glide twice and
 * checks that the arrival callback depends on its asker still existing.
 */
#include "race/characters/figure.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "race/rules/standings.h"
#include "race/world/racer_figure.h"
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
            // Clothes may run to higher numbers than shoes, so the shoe number stops at the last
            // pair instead of naming one that does not exist.
            const Appearance look{characterInSlot(slot), {clothes, std::min(clothes, kShoesCount)}};
            Figure::running(stage, sprites, look, Figure::Gait::Run, 200ms);
            Figure::running(stage, sprites, look, Figure::Gait::Carry, 200ms);
            Figure::attacking(stage, look);
            Figure::jumping(stage, look);
            for (int kime = 1; kime <= race::kFinishPoses; ++kime) Figure::finishing(stage, look, kime);
            Figure::running(stage, sprites, look, Figure::Gait::Silhouette, 200ms);

            clock.advance(190ms);
            device.engine.step();
            // The count covers seven layered figures, the finish poses among them, and one picture
            // for the silhouette. An egg in clothes 1 gives 7 * 1 + 1 = 8, another kind 15, and
            // either one in bought clothes 22.
            const std::size_t layers = clothes > 1 ? 3 : look.kind() == CharaKind::Egg ? 1 : 2;
            EXPECT_EQ(device.look().size(), 7 * layers + 1) << nameOf(look.type) << " in " << clothes;
            // Without this the figures of one outfit would be counted again with the next.
            stage.clear();
        }
    }
}

// The finish line asks for the glide, and the figure outlives it.
TEST(RacerFigure, ArrivesOnlyForAnAskerThatIsStillThere) {
    SteppedClock clock;
    HeadlessDevice device(clock);
    SpriteCache sprites(device.engine);
    const Group stage = device.engine.stage().newGroup();
    const race::RacerLayers layers{stage.newGroup(), stage.newGroup(), stage.newGroup(), stage.newGroup()};
    race::RacerFigure figure(device.engine, sprites, layers, {characterInSlot(1), {1, 1}}, 1, true);
    std::vector<Vec2> arrivals;
    const auto glide = [&](Vec2 to, const Owner& asker) {
        figure.glideTo(to, 100ms, asker.bind([&arrivals, to] { arrivals.push_back(to); }));
    };
    // Five steps of 33 ms make 165 ms, enough for a glide of 100 ms to end.
    const auto waitForIt = [&] {
        for (int frame = 0; frame < 5; ++frame) {
            clock.advance(33ms);
            device.engine.step();
        }
    };

    // Held by pointer so that the asker can be destroyed while the glide is still under way. The
    // figure must reach its goal all the same, and just the callback is dropped.
    auto gone = std::make_unique<Owner>(device.engine);
    glide({300, 40}, *gone);
    gone.reset();
    waitForIt();
    EXPECT_EQ(figure.position(), (Vec2{300, 40}));
    EXPECT_TRUE(arrivals.empty());

    const Owner asker(device.engine);
    glide({100, 50}, asker);
    waitForIt();
    // The list holds the second goal alone, which also shows that the first callback did not come
    // late.
    EXPECT_EQ(arrivals, (std::vector<Vec2>{{100, 50}}));
}

}  // namespace
}  // namespace dashlings::test
