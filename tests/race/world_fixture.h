#pragma once

#include <gmock/gmock.h>

#include "support/racing/trial_race.h"

namespace dashlings::race {

/// The local racer R1 is the room master; R2 and R3 are other players, and R4, if there is one, is a computer racer.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() { testWorld.open(device, ScreenId::Home); }

    void start(Item item, Character character = Character::Egg1, std::optional<Character> computer = {}) {
        trial.reset();
        Lineup lineup{test::racerOf(1, character), test::racerOf(2, Character::Pantsu1), test::racerOf(3, character)};
        if (computer) lineup.back() = test::racerOf(4, *computer, true);
        trial.emplace(testWorld, device, RaceSetup{stage, lineup, 1, 1, item});
        run(300ms);
    }

    /// Starts with the attack button free.
    void startEmptyHanded(Character character) {
        start(Item::Barrier, character);
        use();
    }

    void run(Millis time) { testWorld.runFor(time); }
    void use() {
        trial->act([&] { world().useItem(); });
    }
    void jump() {
        trial->act([&] { world().jump(); });
    }
    void attack() {
        trial->act([&] { world().attack(); });
    }
    void hear(const RaceEvent& event) {
        trial->act([&] { world().onEvent(event); });
    }
    void hearUse(PlayerId id, Item item, std::optional<PlayerId> target = {}) {
        hear(event::UseItem{id, item, target, racer(id - 1).position()});
    }

    RaceWorld& world() { return trial->world(); }
    Racer& racer(int index) { return trial->racer(index); }

    /// The race on a member's device: R2 is the room master and drives R4.
    void startAsMember() {
        const Lineup lineup{test::racerOf(2, Character::Egg1), test::racerOf(1, Character::Egg1),
                            test::racerOf(3, Character::Egg1), test::racerOf(4, Character::Egg1, true)};
        trial.reset();
        trial.emplace(testWorld, device, RaceSetup{1, lineup, 1, 2});
    }

    /// From now on that player says in every frame where it is.
    void keepHearing(PlayerId id) {
        trial->beforeFrame = [this, id] { world().onEvent(event::Refresh{{id, {500, 1800}}}); };
    }

    void crossTheLine() {
        trial->act([&] { racer(0).moveTo({kGoalLine + 1, racer(0).position().y}); });
    }

    double secondsUntil(const std::function<bool()>& done) {
        const Millis from = testWorld.clock.now();
        EXPECT_TRUE(testWorld.runUntil(done, 30s));
        return (testWorld.clock.now() - from) / 1s;
    }

    /// Puts an obstacle of 20 hit points on the road, `distance` ahead of a racer.
    const Obstacle& boulderBefore(int index, float distance) {
        const Obstacle& boulder = *std::ranges::find(world().course().obstacles, 20, &Obstacle::hpMax);
        boulder.object.setPosition(racer(index).position() + Vec2{distance, 0});
        return boulder;
    }

    /// For how long from now the racer is held.
    double msHeld(int index) {
        return 1000 * secondsUntil([&] { return !racer(index).isHeld(); });
    }

    int stage = 1;
    test::TestWorld testWorld;
    test::GameDevice& device = testWorld.addPlayer("Ann");
    std::optional<test::TrialRace> trial;
};

}  // namespace dashlings::race
