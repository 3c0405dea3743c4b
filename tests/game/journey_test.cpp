/*
 * Plays one player's whole way by touches: the first start, the name, a race, the way home and a
 * second start. Device and server are compared after the race, and the device with itself after
 * the restart. The steps build on one another, so each is asserted before the next.
 */
#include <gtest/gtest.h>

#include "support/playing/whole_game.h"
#include "support/racing/pilot.h"

namespace dashlings::test {
namespace {

constexpr char kMatch[] = "image/menu/bt_match.png";

class Journey : public ::testing::Test {
protected:
    /// Waits until it is there to be touched.
    [[nodiscard]] bool tap(const char* picture) {
        // The order of the conditions matters: `gm()` may be asked only once there is a game.
        // During a change of screen a touch could be lost, so that is waited out too.
        if (!world.runUntil([&] { return device->game && !device->gm().isChanging() && device->shows(picture); })) {
            return false;
        }
        device->tap(picture);
        world.runFrames();
        return true;
    }

    [[nodiscard]] bool raceToTheResult() {
        Pilot pilot(Pilot::Skill::Everything, 1);
        // The condition also does the playing: with each check the pilot makes its next touch,
        // until the button for going home shows.
        const auto isSettled = [&] {
            pilot.tap(*device, raceOn(device->gm()));
            return device->shows(kGoHome);
        };
        return world.runUntil(isSettled, 3min);
    }

    int onServer(const std::string& column) {
        return std::stoi(world.sqlValue("SELECT " + column + " FROM players WHERE name = 'Momo'"));
    }

    TestWorld world{addEveryScreen};
    // A pointer, because reopening gives another device to go on with.
    GameDevice* device = &world.addDevice();
};

TEST_F(Journey, FromTheFirstStartThroughARaceAndBackByTouchesAlone) {
    ASSERT_TRUE(tap("image/news/close.png"));
    const auto field = device->platform.ui().textField.lock();
    ASSERT_TRUE(field);
    field->typed = "Momo";
    ASSERT_TRUE(tap("image/ui/name_send.png"));
    ASSERT_TRUE(tap(kMatch));
    ASSERT_TRUE(world.runUntilOn(*device, ScreenId::Game));
    EXPECT_TRUE(device->shows("Momo"));

    ASSERT_TRUE(raceToTheResult());
    world.runFor(1s);  // The podium is shown a while before the button takes a tap.
    ASSERT_TRUE(tap(kGoHome));
    ASSERT_TRUE(world.runUntilOn(*device, ScreenId::Home));
    EXPECT_TRUE(device->platform.ui().alerts.empty());
    // A copy, since the comparison below comes after the device has been replaced.
    const DataSection earned = device->saves().data;
    EXPECT_GT(earned.money, 0);
    EXPECT_GT(earned.allscore, 0);
    EXPECT_EQ(earned.matchNumCP, 1);
    EXPECT_EQ(onServer("id"), device->saves().player.id);
    EXPECT_EQ(onServer("point"), earned.money);
    EXPECT_EQ(onServer("rate"), earned.rate);

    // The next start asks for no name, shows no news again, and has lost nothing.
    device = &world.reopen(*device);
    ASSERT_TRUE(tap("image/ui/tap1.png"));
    ASSERT_TRUE(world.runUntilOn(*device, ScreenId::Home));
    EXPECT_EQ(device->saves().data.money, earned.money);
    EXPECT_EQ(device->saves().data.rate, earned.rate);
    EXPECT_TRUE(device->shows(kMatch));
}

}  // namespace
}  // namespace dashlings::test
