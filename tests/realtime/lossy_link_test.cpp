// The room client and the room service over real sockets, through a network that loses and repeats datagrams.

#include <deque>
#include <thread>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "realtime/enet_host.h"
#include "realtime/enet_transport.h"
#include "server/rooms/room_listener.h"
#include "support/lossy_relay.h"
#include "support/room_guest.h"

namespace dashlings::realtime {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::LossyRelay;
using test::RoomGuest;

class LossyLink : public testing::Test {
protected:
    LossyLink() { enet_address_set_host_ip(&address_, "127.0.0.1"); }

    /// Pumps everyone for that long, or until `done`.
    void pump(
        Clock::duration time, const std::function<bool()>& done = [] { return false; }) {
        for (const auto end = Clock::now() + time; Clock::now() < end && !done();) {
            for (RoomGuest& guest : guests) guest.client->update();
            std::this_thread::sleep_for(2ms);
        }
    }

    /// Ann, who made the room, and Bea, who joined it, both through the relay.
    void meet() {
        for (const char* name : {"Ann", "Bea"}) {
            guests.emplace_back(newEnetTransport(), name, RealtimeSettings{.port = relay.port()});
        }
        pump(10s, [&] { return ann().client->isInLobby() && bea().client->isInLobby(); });
        ann().client->createRoom("track");
        pump(10s, [&] { return ann().client->isJoinedToRoom(); });
        bea().client->joinRoom("track");
        pump(10s, [&] { return bea().client->isJoinedToRoom(); });
        ASSERT_TRUE(bea().client->isJoinedToRoom());
        ann().heard.clear();
        bea().heard.clear();
    }

    RoomGuest& ann() { return guests[0]; }
    RoomGuest& bea() { return guests[1]; }

    ENetAddress address_{};
    server::RoomListener service{address_};
    LossyRelay relay{service.port()};
    std::deque<RoomGuest> guests;
};

TEST_F(LossyLink, AFifthOfTheDatagramsLostRepeatedAndReorderedCostsNothing) {
    relay.set({.delay = 40ms, .jitter = 20ms, .loss = 0.2, .duplicates = 0.05, .reordering = 0.1});
    meet();
    std::vector<std::string> raised;
    for (int i = 0; i < 100; ++i) {
        ann().client->raiseEvent(1, i);
        raised.push_back("event 1 " + std::to_string(i));
        pump(100ms);
    }
    // Nothing is lost as long as the link lives, however long the resends take on a busy machine: the link would give
    // up after ten seconds of silence, and this waits longer than that.
    pump(30s, [&] { return bea().heard.size() >= raised.size() || !ann().client->isJoinedToRoom(); });
    EXPECT_EQ(bea().heard, raised);
    EXPECT_TRUE(ann().client->isJoinedToRoom());
}

TEST_F(LossyLink, ALinkSurvivesEightSecondsOfSilenceAndTalksAgainAtOnce) {
    meet();
    EXPECT_LT(ann().client->linkSilence(), 2s) << "the service answers pings, about twice a second";
    relay.set({.cut = true});
    const auto cut = Clock::now();
    ann().client->raiseEvent(1, "during the cut");
    pump(8s);
    // So a race knows that the silence is on its own link.
    EXPECT_GE(ann().client->linkSilence(), 7s);
    relay.set({});
    // Ann resends her event, and Bea her ping, about a second apart, so that what was said follows the cut within one
    // gap. Backing off without a cap, each would have sent once at the most in the cut's last four seconds, and waited
    // 4 s or more after it. Of the four sends due in those seconds, two may be lost to a machine too busy to run us.
    const auto sentIntoTheCut = relay.cutOff();
    EXPECT_EQ(sentIntoTheCut.size(), 2u);
    for (const auto& times : sentIntoTheCut) {
        EXPECT_GE(std::ranges::count_if(times, [&](Clock::time_point time) { return time >= cut + 4s; }), 2);
    }
    pump(5s, [&] { return !bea().heard.empty(); });
    EXPECT_THAT(bea().heard, testing::ElementsAre("event 1 \"during the cut\""));
    EXPECT_LT(ann().client->linkSilence(), 2s);
}

TEST_F(LossyLink, EveryCallOverALongRoundTripGetsIn) {
    // A handshake of 300 ms spans the service's count of unfinished calls more often than not, and each of those
    // counts must leave it be. The calls come one after another, so it is the same caller coming back.
    relay.set({.delay = 150ms});
    for (int call = 0; call < 10; ++call) {
        RoomGuest& guest = guests.emplace_back(newEnetTransport(), "Ann", RealtimeSettings{.port = relay.port()});
        pump(15s, [&] { return guest.client->isInLobby() || guest.client->state() == ClientState::Error; });
        EXPECT_TRUE(guest.client->isInLobby()) << "call " << call;
        guests.pop_back();
    }
}

TEST(Resends, AreLookedAtAgainWithinTheCappedWait) {
    ENetPeer peer{};
    enet_list_clear(&peer.sentReliableCommands);
    // A message resent a few times, whose wait ENet has doubled to eight seconds.
    ENetOutgoingCommand command{};
    command.sentTime = 50'000;
    command.roundTripTimeout = 8000;
    enet_list_insert(enet_list_end(&peer.sentReliableCommands), &command);
    peer.nextTimeout = 58'000;
    peer.roundTripTime = 120;

    keepResendsFrequent(peer);
    EXPECT_EQ(command.roundTripTimeout, 1000u);
    EXPECT_EQ(peer.nextTimeout, 51'000u) << "else the capped wait is only seen at the doubled one";
}

}  // namespace
}  // namespace dashlings::realtime
