/*
 * Plays the game at random from a seed, checking that it survives and that one seed gives one run.
 */
#include "support/playing/havoc.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace dashlings::test {
namespace {

class Havoc : public ::testing::TestWithParam<int> {};

TEST_P(Havoc, LeavesEveryPlayerWithSoundSavesAndAWayIntoARace) {
    HavocTally tally;
    wreakHavoc(GetParam(), 4min, tally);
    // A run in which the network was never cut would have proved too little.
    EXPECT_GT(tally.networkCuts, 0);
}

TEST(HavocTest, RepeatsExactlyFromItsSeed) {
    HavocTally first, again, other;
    wreakHavoc(7, 1min, first);
    wreakHavoc(7, 1min, again);
    wreakHavoc(8, 1min, other);
    EXPECT_GT(first.racesBegun, 0);
    // The search stops at the end of the shorter trace, so `parting` is a valid start for both
    // `substr` calls.
    const auto parting = std::ranges::mismatch(first.trace, again.trace).in1 - first.trace.begin();
    EXPECT_TRUE(first == again) << "the runs part at\n"
                                << first.trace.substr(parting, 200) << "\nand\n"
                                << again.trace.substr(parting, 200);
    EXPECT_NE(first.trace, other.trace);
}

// The end is excluded: seeds 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Seed, Havoc, ::testing::Range(1, 4), ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dashlings::test
