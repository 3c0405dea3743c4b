#pragma once

#include "race/world/race_world.h"
#include "support/test_world.h"

namespace dashlings::test {

/// A level-1 racer named after its id: "R1".
race::RacerRecord racerOf(PlayerId id, Character character, bool isComputer = false);

/// A race world by itself, already started, without lobby, room or result. What it would tell the room is kept.
class TrialRace final : private race::EventOutlet {
public:
    TrialRace(TestWorld& testWorld, GameDevice& device, const race::RaceSetup& setup);
    ~TrialRace();

    /// Runs where touches are handled: after the wait, before the race's frame.
    std::function<void()> beforeFrame;
    std::vector<race::RaceEvent> raised;
    /// The first that a frame has reported.
    std::optional<race::Breakdown> breakdown;

    race::RaceWorld& world() { return world_; }
    race::Racer& racer(int index) { return world_.field()[index]; }

    /// Does something at the time of a touch, and runs that frame.
    void act(std::function<void()> action);

    template <class Event>
    std::vector<Event> raisedOf() const {
        std::vector<Event> found;
        for (const race::RaceEvent& event : raised) {
            if (const auto* match = std::get_if<Event>(&event)) found.push_back(*match);
        }
        return found;
    }

private:
    void raise(const race::RaceEvent& event) override { raised.push_back(event); }
    Millis roomSilence() const override { return {}; }

    TestWorld& testWorld_;
    Kit kit_;
    Group group_;
    race::RaceWorld world_;
    Owner owner_;
};

}  // namespace dashlings::test
