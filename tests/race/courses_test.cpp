#include <filesystem>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "frame/stages.h"
#include "support/assets.h"
#include "support/racing/pilot.h"
#include "support/racing/trial_race.h"

namespace dashlings::test {
namespace {

class EveryCourse : public ::testing::TestWithParam<int> {};

TEST_P(EveryCourse, CanBeFinishedByEveryCharacterByJumpingAlone) {
    TestWorld world;
    GameDevice& device = world.addPlayer("Ann");
    world.open(device, ScreenId::Home);
    for (int slot = 1; slot <= kCharaSlots; ++slot) {
        TrialRace trial(world, device, {GetParam(), {racerOf(1, characterInSlot(slot))}, 1, 1});
        Pilot pilot(Pilot::Skill::JumpOnly, slot);
        trial.beforeFrame = [&] { pilot.steer(trial.world()); };
        EXPECT_TRUE(world.runUntil([&] { return trial.world().isOver(); }, 90s))
            << nameOf(characterInSlot(slot)) << " stopped at x " << trial.racer(0).position().x;
    }
}

TEST_P(EveryCourse, HasItsPostcardInTheLobby) {
    EXPECT_TRUE(std::filesystem::exists(assetFile(fmt::format("image/room/map{}.png", GetParam()))));
}

INSTANTIATE_TEST_SUITE_P(Stage, EveryCourse, ::testing::ValuesIn(kStagesWithCourse),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dashlings::test
