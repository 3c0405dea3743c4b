/*
 * Plays one side of the start handshake, as room master or as member, against hand-fed messages.
 * The fixture is itself the outlet: it records each phase the sync sends, and the last event with
 * its latencies. Time moves only when a test runs the device, so waits can be measured.
 */
#include "race/start_sync.h"

#include <gmock/gmock.h>

#include "support/headless_device.h"

namespace dashlings::race {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum event::Timing::Phase;
using State = StartSync::State;

class StartSyncTest : public ::testing::Test, public EventOutlet {
protected:
    void raise(const RaceEvent& event) override {
        last = std::get<event::Timing>(event);
        said.push_back(last.phase);
    }
    Millis roomSilence() const override { return {}; }

    /// How long the wait lasts from now.
    double msUntil(StartSync& sync, State state) {
        // The 60 second limit keeps a state that never comes from hanging the test; the result is
        // then far off the expected value.
        const Millis from = clock.now();
        while (sync.startWait() != state && clock.now() - from < 60s) device.runFrames();
        return (clock.now() - from).count();
    }

    test::SteppedClock clock;
    test::HeadlessDevice device{clock};
    std::vector<event::Timing::Phase> said;
    event::Timing last;
};

TEST_F(StartSyncTest, TheMasterMeasuresEachMemberAndIgnoresStrangersAndRepeats) {
    StartSync sync(device.engine, *this, 1, true, {2, 3});
    // Player 2 twice and the stranger 9 do not add up to two ready members, so no ping goes out
    // until player 3 is ready.
    for (const PlayerId id : {2, 2, 9}) sync.receive({id, Ready});
    EXPECT_TRUE(said.empty());
    sync.receive({3, Ready});
    // Only the room master pings and gives the go.
    sync.receive({2, Ping});
    sync.receive({3, Go});
    // The answers come 100 and 200 ms after the ping, and the latency is half of the round trip:
    // 50 and 100 ms.
    for (const PlayerId id : {2, 3}) {
        device.runFor(100ms);
        sync.receive({id, Answer});
    }
    sync.receive({3, Answer});

    EXPECT_THAT(said, ElementsAre(Ping, Go));
    EXPECT_NEAR(last.latencies.at(2).count(), 50, 1);
    EXPECT_NEAR(last.latencies.at(3).count(), 100, 1);
    // The master itself waits 500 ms after its go.
    EXPECT_NEAR(msUntil(sync, State::Released), 500, 1);
}

TEST_F(StartSyncTest, TheMasterStartsWithoutAMemberWhoIsSilent) {
    // Ready or not, a member that does not answer is pinged once more after eight seconds, and then given up.
    for (const bool isReady : {false, true}) {
        said.clear();
        StartSync sync(device.engine, *this, 1, true, {2});
        if (isReady) sync.receive({2, Ready});
        // Eight seconds, then five more after the last ping, then the usual 500 ms make 13500.
        EXPECT_NEAR(msUntil(sync, State::Released), 13500, 70);
        if (isReady) {
            EXPECT_THAT(said, ElementsAre(Ping, Ping, Go));
        } else {
            EXPECT_THAT(said, ElementsAre(Ping, Go));
        }
        EXPECT_THAT(last.latencies, IsEmpty());
    }
}

TEST_F(StartSyncTest, AgainstComputerRacersAloneTheRaceStartsAtOnceAndSilently) {
    StartSync sync(device.engine, *this, 1, true, {});
    EXPECT_NEAR(msUntil(sync, State::Released), 500, 40);
    EXPECT_THAT(said, IsEmpty());
}

TEST_F(StartSyncTest, AMemberAllowsForItsLatency) {
    StartSync sync(device.engine, *this, 2, false, {1});
    // These phases mean something only to a master, so the member must not react to them.
    for (const auto phase : {Ready, Answer}) sync.receive({1, phase});
    sync.receive({1, Ping});
    sync.receive({1, Go, {{2, 200ms}}});
    EXPECT_THAT(said, ElementsAre(Ready, Answer));
    // The go took 200 ms to arrive, so 300 of the 500 ms are left.
    EXPECT_NEAR(msUntil(sync, State::Released), 300, 1);
}

TEST_F(StartSyncTest, AMemberGivesUpWhenLeftOutOrNeverTold) {
    StartSync leftOut(device.engine, *this, 2, false, {1});
    // The go lists player 3 but not this member, which therefore fails at once instead of waiting.
    leftOut.receive({1, Go, {{3, 10ms}}});
    EXPECT_EQ(leftOut.startWait(), State::Failed);

    StartSync neverTold(device.engine, *this, 2, false, {1});
    EXPECT_NEAR(msUntil(neverTold, State::Failed), 20000, 40);
}

}  // namespace
}  // namespace dashlings::race
