/*
 * Runs a race world inside a device's game without its race screen. The constructor starts the
 * race and hooks it to the engine's frames, so it moves on as the test world runs them.
 */
#include "support/racing/trial_race.h"

namespace dashlings::test {

race::RacerRecord racerOf(PlayerId id, Character character, bool isComputer) {
    race::RacerRecord record = race::cpuCreate(character, 1);
    record.id = id;
    record.name = "R" + std::to_string(id);
    record.rate = 1000;
    record.cpuFlag = isComputer;
    return record;
}

TrialRace::TrialRace(TestWorld& testWorld, GameDevice& device, const race::RaceSetup& setup)
    : testWorld_(testWorld),
      kit_(device.gm()),
      group_(device.gm().camera.newGroup()),
      world_(kit_, group_, device.gm().platform.random(), setup, *this),
      owner_(device.engine) {
    world_.start();
    owner_.everyFrame([this] {
        if (beforeFrame) beforeFrame();
        const auto reported = world_.update();
        // Keeps the first breakdown, so that later updates cannot hide it.
        if (!breakdown) breakdown = reported;
    });
}

TrialRace::~TrialRace() {
    group_.remove();
}

void TrialRace::act(std::function<void()> action) {
    // Queued on the engine rather than called here, so the action needs the frames run next.
    owner_.after(0ms, std::move(action));
    testWorld_.runFrames();
}

}  // namespace dashlings::test
