// Races in a room that someone is working against, and over a network that loses, repeats and delays.

#include <nlohmann/json.hpp>

#include "race/net/wire.h"
#include "race_screen_fixture.h"
#include "support/room_guest.h"

namespace dashlings::test {
namespace {

using namespace race;

// Adds to the race screen fixture a closing check shared by the tests below, to be called once the
// race is under way or over.
class HostileRoomTest : public RaceScreenFixture {
protected:
    /// Every honest device reaches the result, and they all agree on it.
    void expectOneOutcome() {
        // All devices must show the way home before any lists are compared, since a device still
        // racing has no final list. A failed ASSERT leaves this helper but not the test that
        // called it.
        for (Player& player : players) ASSERT_TRUE(playUntilShown(*player.device, kGoHome));
        for (Player& player : players) {
            EXPECT_EQ(listOn(*player.device), listOn(*players[0].device));
            EXPECT_FALSE(player.device->shows(" hang up"));
            EXPECT_TRUE(player.device->platform.ui().alerts.empty());
        }
    }
};

/// Says, in the name of each racer in turn, whatever would hurt most.
class Forger {
public:
    // Each record is dereferenced without a check, so the lineup must be full by the time a forger
    // is made.
    explicit Forger(const Lineup& lineup) {
        for (const auto& record : lineup) racers_.push_back(*record);
    }

    // Goes through the 14 kinds of event for one racer before moving on to the next: turns 0 to 13
    // speak for the first racer, 14 to 27 for the second. The other racer named is the next in the
    // list, wrapping round at its end, and the timing phase moves on with the racer.
    RaceEvent next() {
        const RacerRecord& racer = racers_[turn_ / kKinds % racers_.size()];
        const RacerRecord& other = racers_[(turn_ / kKinds + 1) % racers_.size()];
        const LogEntry entry{1s, other.name, racer.name, ItemIcon::Flash};
        const Whereabouts far{racer.id, {kGoalLine + 10, 100}, {0, -2000}};
        const auto phase = static_cast<event::Timing::Phase>(turn_ / kKinds % 4);
        switch (turn_++ % kKinds) {
            case 0: return event::Refresh{far, 1s};
            case 1: return event::Jump{far, 1};
            case 2: return event::Attack{racer.id};
            case 3: return event::Finish{racer.id, 1.5, 1};
            // The switch has already raised `turn_`, so on turn 4 this reads 5 and gives block 1 +
            // 5 % 30 = 6. The numbers stay within 1 to 30.
            case 4: return event::BlockHit{static_cast<int>(1 + turn_ % 30), 1000};
            case 5: return event::UseItem{racer.id, Item::Ink, other.id, far.position};
            case 6: return event::UseItem{racer.id, Item::Flash, std::nullopt, far.position};
            case 7: return event::TrapHit{racer.id, entry};
            case 8: return event::HitItem{entry};
            case 9: return event::CPURefresh{{far}};
            case 10: return event::Timing{racer.id, phase, {{other.id, 100ms}}};
            case 11: return event::MatchActorChange{racer.id, {{other.id, other}}};
            case 12: return event::MatchFail{racer.id};
            default: return event::RateRef{racer.id, 99999};
        }
    }

private:
    // Must equal the number of cases, counting the default as the last. If it were smaller, the
    // final cases would never be reached, and if larger, the default would be repeated.
    static constexpr int kKinds = 14;

    std::vector<RacerRecord> racers_;
    int turn_ = 0;
};

TEST_F(HostileRoomTest, AStrangerWhoSpeaksForEveryoneChangesNothing) {
    GameDevice& ann = enter("Ann", Character::Egg3);
    GameDevice& bea = enter("Bea", Character::Pantsu2);
    enter("Cid", Character::Egg1);
    world.runFor(2s);

    // It takes the name of a racer, and so would pass for that racer if names were all that counted.
    RoomGuest stranger(world.rooms.newTransport(99), std::to_string(bea.saves().player.id));
    stranger.client->setActorProperty("player", "nobody");
    // The stranger's client is updated by hand inside the condition. The wait also guarantees that
    // the list of rooms is not empty when its front is taken.
    ASSERT_TRUE(world.runUntil([&] {
        stranger.client->update();
        return !stranger.rooms.empty();
    }));
    stranger.client->joinRoom(stranger.rooms.front().name);

    // Empty until the race has a full field, because the forger needs the records of the real
    // racers to speak in their names.
    std::optional<Forger> forger;
    // Runs from the conditions of the waits below, so the forging goes on while the game is
    // played. Until the stranger has joined it does no more than update its client. After that it
    // overwrites the room's properties on each call, then sends lobby events or, once there is a
    // forger, race events.
    const auto forge = [&] {
        stranger.client->update();
        if (!stranger.client->isJoinedToRoom()) return;
        stranger.client->setRoomProperty("start", true);
        stranger.client->setRoomProperty("player", {99, 98, 97, 96});
        if (!forger) {
            Lineup lineup;
            if (raceOn(ann)) std::ranges::transform(raceOn(ann)->field(), lineup.begin(), &Racer::record);
            // Before the race there is the lobby's news to forge.
            stranger.client->raiseEvent(22, {ann.saves().player.id, nlohmann::json::object()});
            stranger.client->raiseEvent(23, {bea.saves().player.id});
            stranger.client->raiseEvent(21, {ann.saves().player.id, 3, nlohmann::json::object()});
            // The lineup is filled from the front, so a record in the fourth place means that the
            // three before it are there too. The call that creates the forger sends no race events
            // yet; they begin with the next one.
            if (lineup[3]) forger.emplace(lineup);
            return;
        }
        // With four racers there are 4 * 14 = 56 different turns, so at three a call the whole
        // round takes 19 calls.
        for (int event = 0; event < 3; ++event) {
            const auto [code, content] = wire::encode(forger->next());
            stranger.client->raiseEvent(static_cast<int>(code), content);
        }
    };
    ASSERT_TRUE(playUntil([&] {
        forge();
        return raceOn(ann) && raceOn(ann)->isRunning();
    }));
    // Three players entered, which leaves one of the four places to a driver. Any other number
    // would mean that the stranger had taken a place or pushed someone out of one.
    EXPECT_EQ(raceOn(ann)->drivers().size(), 1u);
    ASSERT_TRUE(playUntil([&] {
        forge();
        return bea.shows(kGoHome);
    }));
    EXPECT_TRUE(stranger.client->isJoinedToRoom()) << "it was heard all along";
    expectOneOutcome();
}

TEST_F(HostileRoomTest, ARaceOverABadNetworkEndsAlikeEverywhere) {
    // The faults are set before anyone enters, so that meeting in a room suffers from them as much
    // as the race does.
    world.rooms.setDelay(150ms);
    world.rooms.setJitter(50ms);
    world.rooms.setLoss(0.1);
    GameDevice& ann = enter("Ann", Character::Pantsu1);
    world.runFor(3s);
    for (const char* name : {"Bea", "Cid", "Dot"}) enter(name, Character::Egg2);
    ASSERT_TRUE(playUntilRunning(ann));
    EXPECT_TRUE(raceOn(ann)->drivers().empty()) << "all four met in one room";
    expectOneOutcome();
    for (Player& player : players) {
        const std::string name = *player.device->saves().player.name;
        // Each rank further down costs 26 points: rank 1 gives 1059 and rank 4 gives 981. The
        // match is exact, so the stored rate has to agree with the rank that the player's own
        // device shows.
        EXPECT_EQ(stored("rate", name), 1085 - 26 * rankOf(*player.device));
    }
}

}  // namespace
}  // namespace dashlings::test
