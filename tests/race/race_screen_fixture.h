/*
 * Lets tests visit the race screen on whole game devices that share one world, each with a pilot
 * that taps for it. enter() puts a device in the list and opens the screen; the playUntil
 * functions then let the pilots in that list tap in each frame until a condition holds or the time
 * is up. Checks read the drawn screen, the alerts or the server's database.
 */
#pragma once

#include <gmock/gmock.h>

#include "support/racing/pilot.h"
#include "support/racing/race_screen.h"
#include "support/test_world.h"

namespace dashlings::test {

/// Whole visits to the race screen, by touches, against the real game server and room service.
class RaceScreenFixture : public ::testing::Test {
protected:
    struct Player {
        GameDevice* device;
        Pilot pilot;
    };

    GameDevice& enter(const std::string& name, Character character = Character::Egg1,
                      const std::function<void(Sections&)>& edit = {}) {
        GameDevice& device = world.addPlayer(name, edit);
        players.push_back({&device, {Pilot::Skill::Everything, players.size()}});
        world.open(device, ScreenId::Game, {"match", nameOf(character)});
        return device;
    }

    void drop(GameDevice& device) {
        // The pilot goes first: once the device is switched off, playUntil() must find no entry
        // that still points to it.
        std::erase_if(players, [&](const Player& player) { return player.device == &device; });
        world.rooms.cut(device.number);
        world.switchOff(device);
    }

    static race::RaceWorld* raceOn(GameDevice& device) { return test::raceOn(device.gm()); }

    [[nodiscard]] bool playUntil(const std::function<bool()>& done, Millis limit = 150s) {
        return world.runUntil(
            [&] {
                for (Player& player : players) player.pilot.tap(*player.device, raceOn(*player.device));
                return done();
            },
            limit);
    }

    [[nodiscard]] bool playUntilRunning(GameDevice& device) {
        return playUntil([&] { return raceOn(device) && raceOn(device)->isRunning(); });
    }

    [[nodiscard]] bool playUntilShown(GameDevice& device, const char* picture) {
        // The picture counts only once the race is gone, so one drawn during the race does not end
        // the wait.
        return playUntil([&] { return !raceOn(device) && device.shows(picture); });
    }

    [[nodiscard]] bool playUntilAlert(GameDevice& device, const std::string& message) {
        const auto& alerts = device.platform.ui().alerts;
        if (!playUntil([&] { return !alerts.empty(); })) return false;
        // A wrong message is reported here and leaves the alert open; only the expected one is
        // closed, which lets the game go on.
        EXPECT_EQ(alerts.front().message, message);
        if (alerts.front().message != message) return false;
        device.platform.ui().closeAlert();
        return true;
    }

    /// The texts on the screen that begin like a row of the result's list.
    static std::vector<std::string> listOn(GameDevice& device) {
        std::vector<std::string> rows;
        for (const Drawn& drawn : device.look()) {
            // A row has a one-digit place before the dot: in 2. Ann the dot is at index 1, the
            // name starts at 3, and rankOf() gives 2, or 0 if the name is not in the list.
            if (drawn.kind == Drawn::Kind::Text && drawn.name.find(". ") == 1) rows.push_back(drawn.name);
        }
        return rows;
    }

    /// Puts the device's own racer just beyond the goal line, and lets it finish.
    void hurry(GameDevice& device) {
        race::Racer& racer = raceOn(device)->field().local();
        // A racer's position is its top, so its height comes off the ground's y to make it stand
        // on the goal.
        racer.moveTo({race::kGoalLine + 1, raceOn(device)->course().goalGroundY - racer.size().height});
        racer.holdHere();
        ASSERT_TRUE(world.runUntil([&] { return raceOn(device)->goalFlag(); }));
    }

    static int rankOf(GameDevice& device) {
        for (const std::string& row : listOn(device)) {
            if (row.substr(3) == device.saves().player.name) return row[0] - '0';
        }
        return 0;
    }

    int stored(const std::string& column, const std::string& name) {
        return std::stoi(world.sqlValue("SELECT " + column + " FROM players WHERE name = '" + name + "'"));
    }

    std::string presenceOf(GameDevice& device) {
        return world.sqlValue("SELECT connect FROM flags WHERE id = " + std::to_string(device.saves().player.id));
    }

    TestWorld world{[](Master& gm) { gm.extend<race::GameScreen>(ScreenId::Game, realtime::RealtimeSettings{}); }};
    std::vector<Player> players;
};

}  // namespace dashlings::test
