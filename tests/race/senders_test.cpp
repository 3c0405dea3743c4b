/*
 * Checks mayRaise, which decides from the sender, the event and the lineup whether a device may
 * tell the others about something. Both tests run tables of cases against one lineup with a room
 * master, a member and a computer racer. The pattern is that players speak for themselves and the
 * room master for the computer racers and the room.
 */
#include "race/net/senders.h"

#include <gtest/gtest.h>

namespace dashlings::race {
namespace {

using namespace std::chrono_literals;

constexpr PlayerId kAnn = 11;
constexpr PlayerId kMaster = 12;
constexpr PlayerId kComputer = 900;
/// Mo's room, with Ann in it and a computer racer that Mo's device moves.
const Lineup lineup = [] {
    // Only three places are filled; the fourth keeps its default record.
    Lineup racers;
    racers[0] = RacerRecord{.id = kMaster, .name = "Mo"};
    racers[1] = RacerRecord{.id = kAnn, .name = "Ann"};
    racers[2] = RacerRecord{.id = kComputer, .name = "Bot", .cpuFlag = true};
    return racers;
}();
const Sender ann{.actor = 2, .player = kAnn};
const Sender master{.actor = 1, .player = kMaster, .isRoomMaster = true};

TEST(Senders, OnlyTheRoomMasterMovesAComputerRacer) {
    // This sender has an actor number but no player id, so it matches nobody in the lineup.
    const Sender stranger{.actor = 3};
    const auto jumpOf = [](PlayerId id) { return event::Jump{{id, {18000, 100}, {900, -2000}}, 1}; };

    struct Case {
        const char* who;
        // The cases only refer to their senders, which must therefore outlive the table.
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

TEST(Senders, EachEventIsTakenOnlyFromTheDeviceThatMayTellIt) {
    const Sender stranger{.actor = 3, .player = 77};
    const auto positions = [](std::vector<PlayerId> ids) {
        // The refresh carries one entry per id. A single player's id among them is enough to have
        // the whole event refused, even from the master.
        event::CPURefresh refresh;
        for (const PlayerId id : ids) refresh.racers.push_back({id, {}, {}});
        return refresh;
    };
    using Phase = event::Timing::Phase;

    struct Case {
        const char* what;
        const Sender& sender;
        // Holding the events in one common type lets a single table cover different kinds.
        RaceEvent event;
        bool taken;
    };
    // In a HitItem the last name is the victim, and that name decides: Ann may report Mo's hit on
    // her, but not her own on Mo.
    const Case cases[] = {
        {"a racer's blow on a block", ann, event::BlockHit{1, 10}, true},
        {"a blow from one who does not race", stranger, event::BlockHit{1, 10}, false},
        {"the victim's own hit", ann, event::HitItem{{0ms, "Mo", "Ann"}}, true},
        {"another's hit", ann, event::HitItem{{0ms, "Ann", "Mo"}}, false},
        {"the computer racer's hit, from the master", master, event::HitItem{{0ms, "Ann", "Bot"}}, true},
        {"the computer racer's hit, from another", ann, event::HitItem{{0ms, "Ann", "Bot"}}, false},
        {"the computer racers' places, from the master", master, positions({kComputer}), true},
        {"the computer racers' places, from another", ann, positions({kComputer}), false},
        {"a player's place among them", master, positions({kComputer, kAnn}), false},
        {"the master's ping", master, event::Timing{kMaster, Phase::Ping}, true},
        {"a member's ping", ann, event::Timing{kAnn, Phase::Ping}, false},
        {"a member's go", ann, event::Timing{kAnn, Phase::Go}, false},
        {"a member's answer", ann, event::Timing{kAnn, Phase::Answer}, true},
        {"an answer for another", ann, event::Timing{kMaster, Phase::Answer}, false},
        {"the lobby's news from the master", master, event::MatchActorChange{kMaster, {}}, true},
        {"the lobby's news from another", ann, event::MatchActorChange{kAnn, {}}, false},
        {"a refusal from the master", master, event::MatchFail{kAnn}, true},
        {"a refusal from another", ann, event::MatchFail{kMaster}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(mayRaise(c.sender, c.event, lineup), c.taken) << c.what;
}

}  // namespace
}  // namespace dashlings::race
