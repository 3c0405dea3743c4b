#include "race/net/senders.h"

#include <gtest/gtest.h>

namespace dashlings::race {
namespace {

using namespace std::chrono_literals;

TEST(Senders, OnlyTheRoomMasterMovesAComputerRacer) {
    constexpr PlayerId kAnn = 11;
    constexpr PlayerId kMaster = 12;
    constexpr PlayerId kComputer = 900;
    Lineup lineup;
    lineup[0] = RacerRecord{.id = kMaster, .name = "Mo"};
    lineup[1] = RacerRecord{.id = kAnn, .name = "Ann"};
    lineup[2] = RacerRecord{.id = kComputer, .name = "Bot", .cpuFlag = true};
    const Sender ann{.actor = 2, .player = kAnn};
    const Sender master{.actor = 1, .player = kMaster, .isRoomMaster = true};
    const Sender stranger{.actor = 3};
    const auto jumpOf = [](PlayerId id) { return event::Jump{{id, {18000, 100}, {900, -2000}}, 1}; };

    struct Case {
        const char* who;
        const Sender& sender;
        PlayerId racer;
        bool taken;
    };
    const Case cases[] = {
        // A racer's device sees the computer racer touch jump ground too, and would put it where it likes.
        {"Ann about the computer racer", ann, kComputer, false},
        {"the master about the computer racer", master, kComputer, true},
        {"Ann about herself", ann, kAnn, true},
        {"the master about Ann", master, kAnn, false},
        {"a stranger about the computer racer", stranger, kComputer, false},
    };
    for (const Case& c : cases) EXPECT_EQ(mayRaise(c.sender, jumpOf(c.racer), lineup), c.taken) << c.who;
}

}  // namespace
}  // namespace dashlings::race
