// Random touches over all screens while the network comes and goes. `scripts/bench` builds this one with the
// sanitizers. `bench-havoc FIRST LAST` runs other seeds.

#include "support/playing/havoc.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "side_by_side.h"

int main(int argc, char** argv) {
    using namespace dashlings;
    constexpr auto kDuration = 4min;
    const int first = argc == 3 ? std::atoi(argv[1]) : 101;
    const int last = argc == 3 ? std::atoi(argv[2]) : 148;

    const auto tallies = sideBySide(last - first + 1, [&](int run) {
        test::HavocTally tally;
        test::wreakHavoc(first + run, kDuration, tally);
        return tally;
    });
    const auto print = [&](std::string_view what, int test::HavocTally::*count) {
        int total = 0;
        for (const test::HavocTally& tally : tallies) total += tally.*count;
        fmt::print("{:>6} {}\n", total, what);
    };
    fmt::print("{:>6} runs of four players for {} minutes\n", tallies.size(), kDuration.count());
    print("races begun", &test::HavocTally::racesBegun);
    print("of them against other people", &test::HavocTally::racesWithPeople);
    print("network cuts", &test::HavocTally::networkCuts);
    print("suspensions", &test::HavocTally::suspensions);
    print("restarts", &test::HavocTally::restarts);
    print("purchases", &test::HavocTally::purchases);
    if (testing::Test::HasFailure()) return EXIT_FAILURE;
    fmt::print("No crash, dead end, damaged save, or gold or tickets below 0. A leak would be reported next.\n");
}
