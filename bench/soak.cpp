// Whole visits to the race screen without drawing: every course with every character, against the server's computer
// racers, with attacks and items. `bench-soak ROUNDS` runs another number of each.

#include <map>

#include <gtest/gtest.h>

#include "figures.h"
#include "frame/stages.h"
#include "side_by_side.h"
#include "support/playing/whole_game.h"
#include "support/racing/pilot.h"

namespace dashlings {
namespace {

// Plays each race in a test world of its own and checks that it reaches its result with nobody
// leaving the course. One number fixes all that is random in a race, so a failing one can be
// played again alone. A pilot taps for the player while a steward notes each racer's last time and
// place. The speed is measured first, one race after another, because the soak then fills the
// cores with races that would spoil the timing. Their outcomes are pooled by stage into one line
// each.
constexpr int kCourses = kStagesWithCourse.size();
constexpr Millis kLongestRace = 4min;
/// Its top is the ceiling.
constexpr Rect kWorld{0, 200, kCourseWidth, kCourseHeight};

// From one race this holds a single player time; printCourse also uses it as a sum, and then it
// holds the times and lifts of many.
struct Outcome {
    int stage = 0;
    std::vector<Millis> playerTimes;
    std::vector<Millis> computerTimes;
    int lifts = 0;
    double timesRealTime = 0;
};

/// Follows a race from outside, frame by frame.
class Steward {
public:
    // Each call counts as one frame of race time, so it must come exactly once a frame. The clock
    // starts at zero with the first call.
    void watch(const race::RaceWorld& race) {
        raceTime_ += kFrameTime;
        for (const race::Racer& racer : race.field()) {
            // A finished racer is no longer updated, so its last sighting keeps the time and place
            // of its last unfinished frame.
            if (racer.isDone()) continue;
            lastSeen_[racer.index] = {raceTime_, racer.position()};
            // Once false, this stays false, even if the racer comes back.
            stayedInside_ &= kWorld.contains(racer.position());
        }
        // Summed afresh in every frame, so the outcome has the figures of the last frame watched
        // rather than a sum over frames.
        lifts_ = 0;
        for (const race::ComputerDriver& driver : race.drivers()) lifts_ += driver.lifts();
    }

    bool stayedInside() const { return stayedInside_; }

    std::string whereabouts() const {
        std::string text;
        for (const auto& [index, seen] : lastSeen_) {
            text += fmt::format("racer {} at ({:.0f}, {:.0f}); ", index, seen.place.x, seen.place.y);
        }
        return text;
    }

    Outcome outcome(int stage, Millis realTime) const {
        // One duration divided by another is a plain number: 60 s of race worked out in 0.2 s
        // gives 300.
        Outcome outcome{.stage = stage, .lifts = lifts_, .timesRealTime = raceTime_ / realTime};
        for (const auto& [index, seen] : lastSeen_) {
            (index == 0 ? outcome.playerTimes : outcome.computerTimes).push_back(seen.time);
        }
        return outcome;
    }

private:
    struct Sighting {
        Millis time;
        Vec2 place;
    };

    Millis raceTime_{};
    std::map<int, Sighting> lastSeen_;
    bool stayedInside_ = true;
    int lifts_ = 0;
};

/// The number settles the course, the character and all that is random. Every other round is a beginner's.
Outcome runRace(int number) {
    // The course changes fastest, then the character, then the kind of player. With nine courses,
    // number 20 takes the course at index 20 % 9 = 2 and, as 20 / 9 = 2, slot 3.
    const int stage = kStagesWithCourse[number % kCourses];
    const int slot = 1 + number / kCourses % kCharaSlots;
    const bool isBeginner = number / (kCourses * kCharaSlots) % 2 == 0;
    const std::string character = nameOf(characterInSlot(slot));
    SCOPED_TRACE(fmt::format("race {}: {} on stage {}", number, character, stage));

    test::TestWorld world(test::addEveryScreen, number);
    Random random(number);
    test::GameDevice& device = world.addPlayer("Ann", [&](Sections& saves) {
        saves.stage = {stage};
        saves.player.chara(slot).level = isBeginner ? 1 : random.roll(kMaxLevel);
        if (!isBeginner) saves.data.rate = random.between(1000, 9000);
    });
    world.open(device, ScreenId::Game, {"match", character});
    // Asked anew each time, since there is no race before the start or after the end.
    const auto race = [&] { return test::raceOn(device.gm()); };
    EXPECT_TRUE(world.runUntil([&] { return race() && race()->isRunning(); }, 30s));

    test::Pilot pilot(test::Pilot::Skill::Everything, number);
    Steward steward;
    // Asking this also plays: each call taps and moves the steward's clock on by a frame. A race
    // that is gone counts as over, and so does a racer outside the world, which is why that is
    // checked separately afterwards.
    const auto isOver = [&] {
        if (!race()) return true;
        pilot.tap(device, race());
        steward.watch(*race());
        return !steward.stayedInside();
    };
    const auto began = std::chrono::steady_clock::now();
    EXPECT_TRUE(world.runUntil(isOver, kLongestRace)) << steward.whereabouts();
    // Only the race itself is timed, without building the world or waiting for the start.
    const Millis realTime = std::chrono::steady_clock::now() - began;
    EXPECT_TRUE(steward.stayedInside()) << steward.whereabouts();
    EXPECT_TRUE(world.runUntil([&] { return device.shows(test::kGoHome); }));
    return steward.outcome(stage, realTime);
}

// Numbers below kCourses give every course once, all with slot 1 and a beginner.
void measureSpeed() {
    std::vector<double> speeds;
    for (int number = 0; number < kCourses; ++number) speeds.push_back(runRace(number).timesRealTime);
    const double slowest = percentile(speeds, 0);
    printFigure("a race of four, slowest of the nine courses", fmt::format("{:.0f} x real time", slowest),
                "at least 300", slowest >= 300);
}

void printCourse(int stage, const std::vector<Outcome>& outcomes) {
    Outcome all;
    for (const Outcome& outcome : outcomes) {
        if (outcome.stage != stage) continue;
        std::ranges::copy(outcome.playerTimes, std::back_inserter(all.playerTimes));
        std::ranges::copy(outcome.computerTimes, std::back_inserter(all.computerTimes));
        all.lifts += outcome.lifts;
    }
    const auto spread = [](const std::vector<Millis>& times) {
        return fmt::format("{:6.1f} s {:6.1f} s", percentile(times, 50) / 1s, percentile(times, 100) / 1s);
    };
    fmt::print("{:5} {:6}  {}  {}  {:6}\n", stage, all.playerTimes.size(), spread(all.playerTimes),
               spread(all.computerTimes), all.lifts);
}

}  // namespace
}  // namespace dashlings

int main(int argc, char** argv) {
    using namespace dashlings;
    const int rounds = argc == 2 ? std::atoi(argv[1]) : 20;
    measureSpeed();
    const std::vector<Outcome> outcomes = sideBySide(rounds * kCourses * kCharaSlots, runRace);
    fmt::print("\n{:14}{:>17}  {:>25}\n", "", "player", "computer racers");
    fmt::print("stage  races    median    worst    median    worst  lifted\n");
    for (const int stage : kStagesWithCourse) printCourse(stage, outcomes);
    // The expectations run outside any gtest test and do not stop a race, so failures from all
    // threads are gathered here, after the table is printed.
    if (testing::Test::HasFailure()) return EXIT_FAILURE;
    fmt::print("All {} races reached their result, and no racer left the world.\n", outcomes.size());
}
