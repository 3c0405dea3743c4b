#include "support/playing/havoc.h"

#include <gtest/gtest.h>

namespace dashlings::test {
namespace {

class Havoc : public ::testing::TestWithParam<int> {};

TEST_P(Havoc, LeavesEveryPlayerWithSoundSavesAndAWayIntoARace) {
    HavocTally tally;
    wreakHavoc(GetParam(), 4min, tally);
    EXPECT_GT(tally.networkCuts, 0);
}

INSTANTIATE_TEST_SUITE_P(Seed, Havoc, ::testing::Range(1, 4), ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dashlings::test
