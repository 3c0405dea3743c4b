// The room client and the room service together, over the network in memory.

#include <deque>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "support/memory_rooms.h"
#include "support/room_guest.h"
#include "support/stepped_clock.h"

namespace dashlings::realtime {
namespace {

using nlohmann::json;
using test::RoomGuest;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Puts the guests and the service on one simulated network whose clock moves as run advances it,
// so that deadlines of many seconds pass without real waiting. A message takes 40 ms each way.
// Tests let guests act, call run so that the messages travel, and then compare the lines each
// guest has heard.
class Rooms : public testing::Test {
protected:
    // Leaves room for the 130 racers, Ann and Bea of the room list test, yet is small enough to be
    // filled guest by guest.
    static constexpr std::size_t kCapacity = 140;

    Rooms() { network.setDelay(40ms); }

    // Steps of 10 ms, each followed by an update of the guests in order of arrival. The default of
    // 300 ms covers seven crossings of the network. Guests whose client was destroyed are skipped.
    void run(Millis time = 300ms) {
        for (const Millis end = clock.now() + time; clock.now() < end;) {
            clock.advance(10ms);
            for (RoomGuest& guest : guests) {
                if (guest.client) guest.client->update();
            }
        }
    }

    /// Guests are devices 0, 1, 2 and so on.
    RoomGuest& arrive(const std::string& name, RealtimeSettings settings = {}) {
        // The device number is the guest's index in the deque, so a test that wants to give the
        // next guest an address must call setAddress with guests.size() before arrive.
        RoomGuest& guest = guests.emplace_back(network.newTransport(guests.size()), name, settings);
        run();
        return guest;
    }

    /// Joins "track", creating it if need be. Everybody then forgets what they have heard.
    RoomGuest& enter(const std::string& name) {
        RoomGuest& guest = arrive(name);
        // The choice rests on the room list this guest was given on arrival, so any listed room,
        // whatever its name, makes it join instead of create.
        guest.rooms.empty() ? guest.client->createRoom("track") : guest.client->joinRoom("track");
        run();
        EXPECT_TRUE(guest.client->isJoinedToRoom());
        for (RoomGuest& each : guests) each.heard.clear();
        return guest;
    }

    /// A connection without a client, which has sent these messages.
    std::unique_ptr<Transport> sendRaw(const std::vector<Bytes>& messages) {
        // Device -1 keeps raw connections out of the numbering of the guests.
        auto transport = network.newTransport(-1);
        transport->connect("", 0);
        run();
        transport->poll();
        for (const Bytes& message : messages) transport->send(message);
        run();
        return transport;
    }

    /// Connections of one machine, each in a room of its own.
    std::vector<RoomGuest*> arriveFlooders(int count) {
        std::vector<RoomGuest*> flooders;
        for (int i = 0; i < count; ++i) {
            // Must come before arrive, while guests.size() is still the number of the device about
            // to connect. The shared address is what makes the flooders one machine.
            network.setAddress(static_cast<int>(guests.size()), 0x0A000001);
            flooders.push_back(&arrive("Flooder"));
            flooders.back()->client->createRoom("flood" + std::to_string(i));
        }
        return flooders;
    }

    // Also true of a guest that was never let in. The client must still exist.
    static bool isCutOff(RoomGuest* flooder) {
        return !flooder->client->isInLobby() && !flooder->client->isJoinedToRoom();
    }

    /// Far more than the machine may say, until the service cuts one of them off or the rounds run out.
    void floodUntilOneIsCutOff(const std::vector<RoomGuest*>& flooders) {
        // At 30 ms a round this gives up after 12 s on the stepped clock. Six events a round are
        // 200 a second for one connection, and 1600 for eight.
        for (int round = 0; round < 400 && std::ranges::none_of(flooders, isCutOff); ++round) {
            for (RoomGuest* flooder : flooders) {
                for (int event = 0; event < 6; ++event) flooder->client->raiseEvent(1, round);
            }
            run(30ms);
        }
    }

    // Takes events off the queue up to the closing one, so a true answer is given once, while
    // after a false one the same transport can be asked again later.
    static bool wasHungUpOn(Transport& transport) {
        while (const auto event = transport.poll()) {
            if (event->kind == TransportEvent::Kind::Closed) return true;
        }
        return false;
    }

    const Bytes hello = encodeRequest(Hello{kApplicationId, kApplicationVersion});
    // The order of these members matters. The network is built on the clock, and destruction in
    // reverse order ends the guests and their clients before the network and the clock they depend
    // on.
    test::SteppedClock clock;
    test::MemoryRooms network{clock, kCapacity};
    // A deque, because tests hold references to guests while more arrive, and adding at the end of
    // a deque leaves these valid.
    std::deque<RoomGuest> guests;
};

TEST_F(Rooms, AVisitFromConnectingToDisconnecting) {
    RoomGuest& ann = enter("Ann");
    RoomGuest& bea = arrive("Bea");
    EXPECT_THAT(bea.takeHeard(), ElementsAre("state 1", "state 2", "state 3", "rooms 1"));

    // Set while still in the lobby, the property travels with the join, so Ann can read it once
    // she has heard of Bea.
    bea.client->setActorProperty("player", {{"lv", 7}});
    bea.client->joinRoom("track");
    run();
    EXPECT_THAT(bea.takeHeard(), ElementsAre("state 4", "state 5", "state 6"));
    EXPECT_THAT(ann.takeHeard(), ElementsAre("join Bea"));
    EXPECT_EQ(ann.client->actors().back().property("player"), json({{"lv", 7}}));

    bea.client->leaveRoom();
    EXPECT_FALSE(bea.client->isJoinedToRoom());
    EXPECT_THAT(bea.heard, IsEmpty()) << "callbacks wait for the pump";
    // Ann has not yet heard that Bea left, so she still raises the event, but it must not show up
    // among Bea's lines.
    ann.client->raiseEvent(1, "too late");
    run();
    // The one who leaves hears a leave for each member, herself included, and then goes through
    // the states up to the lobby again.
    EXPECT_THAT(bea.takeHeard(), ElementsAre("leave Ann", "leave Bea", "state 1", "state 2", "state 3", "rooms 1"));
    EXPECT_THAT(ann.takeHeard(), ElementsAre("leave Bea"));

    ann.client->disconnect();
    run();
    EXPECT_THAT(ann.takeHeard(), ElementsAre("state 7", "state 8"));
    EXPECT_FALSE(ann.client->isConnectedToMaster());
    // The room ends with its last member.
    EXPECT_EQ(network.roomCount(), 0u);
}

TEST_F(Rooms, EventsAndPropertiesArriveInOrderAtTheOthersOnly) {
    RoomGuest& ann = enter("Ann");
    RoomGuest& bea = enter("Bea");
    RoomGuest& outsider = arrive("Outsider");
    outsider.heard.clear();
    std::vector<json> placesAtEvents;
    // Each event records the property as it stands at that moment. If the nested update ran on, or
    // a property overtook an event, the first entry would be 2 instead of 1.
    bea.onLine = [&](const std::string&) {
        bea.client->update();  // Must not run ahead to the next message.
        placesAtEvents.push_back(bea.client->room().property("player"));
    };

    for (int place : {1, 2}) {
        ann.client->setRoomProperty("player", place);
        ann.client->raiseEvent(22, {place, nullptr, 0.1});
    }
    outsider.client->raiseEvent(1, "not a member");
    // An event crosses the network twice, to the service and on to Bea, which makes 80 ms, and it
    // shows one 10 ms step later.
    run(80ms);
    EXPECT_THAT(bea.heard, IsEmpty()) << "still on its way";
    run(10ms);
    EXPECT_THAT(bea.heard, ElementsAre("event 22 [1,null,0.1]", "event 22 [2,null,0.1]"));
    EXPECT_THAT(placesAtEvents, ElementsAre(1, 2));

    outsider.client->joinRoom("track");
    run();
    EXPECT_THAT(ann.heard, ElementsAre("join Outsider"));
    EXPECT_THAT(outsider.heard, ElementsAre("state 4", "state 5", "state 6")) << "events are not stored";
    EXPECT_EQ(outsider.client->room().property("player"), 2);
}

TEST_F(Rooms, PropertiesWrittenBeforeTheCreatorIsInAreKept) {
    RoomGuest& ann = arrive("Ann");
    ann.client->createRoom("track");
    // One write comes before the update and one after it. No time passes until run, so both are
    // made before the service can have answered the create.
    ann.client->setRoomProperty("rate", 1000);
    ann.client->update();
    ann.client->setRoomProperty("mapNum", 3);
    run();
    const Room listed = arrive("Bea").rooms.at(0);
    for (const Room& room : {listed, ann.client->room()}) {
        EXPECT_EQ(room.property("rate"), 1000);
        EXPECT_EQ(room.property("mapNum"), 3);
    }
}

TEST_F(Rooms, ARefusedCreateOrJoinLeavesTheClientInTheLobbyWithoutAWord) {
    RoomGuest& ann = enter("Ann");
    // With Ann these make four members, which fills a room with default options.
    for (const char* name : {"Bea", "Cai", "Dev"}) enter(name);
    RoomGuest& eve = arrive("Eve");
    eve.heard.clear();
    const auto expectRefused = [&](const char* why) {
        run();
        EXPECT_TRUE(eve.client->isInLobby()) << why;
        EXPECT_THAT(eve.heard, IsEmpty()) << why;
    };

    eve.client->joinRoom("track");
    expectRefused("full");
    eve.client->joinRoom("nowhere");
    expectRefused("gone");
    eve.client->createRoom("track");
    expectRefused("name taken");
    // Guest 1 is Bea. Her leaving frees a place, so the next refusal can only come from the room
    // being closed.
    guests[1].client->leaveRoom();
    ann.client->setRoomOpen(false);
    run();
    eve.client->joinRoom("track");
    expectRefused("closed");

    // A closed room stays on the list; only an invisible one is missing from it.
    EXPECT_EQ(arrive("Fay").rooms.size(), 1u);
    ann.client->setRoomVisible(false);
    EXPECT_THAT(arrive("Gus").rooms, IsEmpty());
    eve.client->createRoom("another");
    run();
    EXPECT_TRUE(eve.client->isJoinedToRoom());
}

TEST_F(Rooms, LeavingCallsOffACreateUnderWay) {
    RoomGuest& ann = arrive("Ann");
    ann.client->createRoom("track");
    // Gives the create a chance to go out, so that leaving has to undo a request already on its
    // way and no empty room stays behind.
    ann.client->update();
    ann.client->leaveRoom();
    run();
    EXPECT_TRUE(ann.client->isInLobby());
    EXPECT_EQ(network.roomCount(), 0u);
}

TEST_F(Rooms, OtherVersionsHaveRoomsOfTheirOwn) {
    enter("Ann");
    RoomGuest& bea = arrive("Bea", {.applicationVersion = "2.0"});
    EXPECT_THAT(bea.rooms, IsEmpty());
    bea.client->joinRoom("track");
    run();
    EXPECT_TRUE(bea.client->isInLobby());
}

TEST_F(Rooms, AWrongIdOrAFullServiceIsError1101) {
    const auto refused = ElementsAre("state 1", "state -1", "error 1101");
    EXPECT_THAT(arrive("Stranger", {.applicationId = "another game"}).heard, refused);
    // The stranger was turned away and holds no place, so exactly kCapacity guests fit. That also
    // makes guests[1], not guests[0], the first one whose departure frees a place.
    for (std::size_t i = 0; i < kCapacity; ++i) ASSERT_TRUE(arrive("Guest").client->isInLobby());
    EXPECT_THAT(arrive("Late").heard, refused);
    guests[1].client.reset();
    EXPECT_TRUE(arrive("Lucky").client->isInLobby());
}

TEST_F(Rooms, ARoomWithAFreePlaceIsListedHoweverManyAreRacing) {
    // These rooms are closed and come before Ann's, so a list that merely took the first rooms
    // could miss the one that can be joined.
    for (int i = 0; i < 130; ++i) arrive("Racer").client->createRoom(std::to_string(i), {.open = false});
    arrive("Ann").client->createRoom("track");
    EXPECT_THAT(arrive("Bea").rooms, Contains(testing::Field(&Room::name, "track")));
}

TEST_F(Rooms, AVanishedPeerIsReportedAfterTenSeconds) {
    RoomGuest& ann = enter("Ann");
    RoomGuest& bea = enter("Bea");
    // Device 1 is Bea. The two runs look at 9.9 s and 10.1 s, on either side of the ten seconds.
    network.cut(1);
    run(9900ms);
    EXPECT_THAT(ann.heard, IsEmpty());
    run(200ms);
    EXPECT_THAT(ann.heard, ElementsAre("leave Bea"));
    EXPECT_THAT(bea.heard, ElementsAre("state -1", "error 1002"));

    network.takeDown();
    RoomGuest& cai = arrive("Cai");
    run(10s);
    // A connection that never came about ends in error 1001, while Bea's, lost after it stood,
    // ended in 1002.
    EXPECT_THAT(cai.heard, ElementsAre("state 1", "state -1", "error 1001"));
    network.bringUp();
    EXPECT_THAT(arrive("Dev").heard, Contains("rooms 0"));
}

TEST_F(Rooms, ACallbackMayDestroyItsClientWhoseLastWordsStillArrive) {
    RoomGuest& ann = enter("Ann");
    RoomGuest& bea = enter("Bea");
    // The client is destroyed from inside its own update, which therefore must not touch the
    // client once the callback returns. The second event is dropped with it, but the farewell
    // raised just before still goes out.
    bea.onLine = [&](const std::string&) {
        bea.client->raiseEvent(6, "bye");
        bea.client.reset();
    };
    ann.client->raiseEvent(1, 1);
    ann.client->raiseEvent(1, 2);
    run();
    EXPECT_THAT(bea.heard, ElementsAre("event 1 1"));
    EXPECT_THAT(ann.heard, ElementsAre("event 6 \"bye\"", "leave Bea"));
}

TEST_F(Rooms, BadInputDropsItsSenderAndNobodyElse) {
    RoomGuest& ann = enter("Ann");
    const std::pair<const char*, std::vector<Bytes>> offences[] = {
        {"malformed", {{0xC1, 0x00}}},
        {"oversized", {encodeRequest(Event{1, Value(std::string(kMaxRequestBytes, 'x'))})}},
        {"nested", {Bytes(5000, 0x91)}},
        {"bloated room", {encodeRequest(SetRoomProperty{"junk", Value(std::string(2000, 'x'))})}},
        {"second hello", {hello}},
        {"flood", std::vector(2000, encodeRequest(SetRoomAccess{}))},
    };
    for (auto [offence, messages] : offences) {
        // A proper hello and join go in front, so each offender is a member when it offends. Ann
        // hearing it join and leave shows that the offence itself ended the connection.
        messages.insert(messages.begin(), {hello, encodeRequest(JoinRoom{"track", {.name = "Mal"}})});
        EXPECT_TRUE(wasHungUpOn(*sendRaw(messages))) << offence;
        EXPECT_THAT(ann.takeHeard(), ElementsAre("join Mal", "leave Mal")) << offence;
    }
    // The oversized property was not kept either.
    EXPECT_THAT(arrive("Bea").rooms.at(0).properties, IsEmpty());
}

TEST_F(Rooms, EachMessageComesWithItsSenderAndOnlyTheMasterWritesTheRoom) {
    RoomGuest& ann = enter("Ann");
    RoomGuest& bea = enter("Bea");
    RoomGuest& cai = enter("Cai");
    bea.client->raiseEvent(3, 57);
    cai.client->raiseEvent(3, 58);
    ann.client->raiseEvent(3, 59);
    bea.client->setRoomProperty("start", true);
    bea.client->setRoomVisible(false);
    run();
    EXPECT_THAT(ann.senders, ElementsAre("Bea", "Cai"));
    // Cai raises her event before Ann does, but run updates Ann's client first, so either order is
    // accepted.
    EXPECT_THAT(bea.senders, testing::UnorderedElementsAre("Cai", "Ann"));
    for (RoomGuest* member : {&ann, &cai}) {
        EXPECT_THAT(member->client->room().properties, IsEmpty());
        EXPECT_TRUE(member->client->room().options.visible);
    }
    EXPECT_THAT(arrive("Dev").rooms.at(0).properties, IsEmpty());

    // A write that no longer fits is only ignored, even the master's.
    ann.client->setRoomProperty("junk", std::string(1010, 'x'));
    // Follows the refused write to show that the room still takes a small one. The single property
    // Cai sees below is this one.
    ann.client->setRoomProperty("mapNum", 3);
    ann.client->setRoomVisible(false);
    run(1s);
    EXPECT_TRUE(ann.client->isJoinedToRoom());
    EXPECT_EQ(cai.client->room().properties.size(), 1u);
    EXPECT_FALSE(cai.client->room().options.visible);
    EXPECT_THAT(arrive("Eve").rooms, IsEmpty());
}

TEST_F(Rooms, ActorNumbersAreNeverGivenTwiceAndOnlyTheFirstIsTheMaster) {
    const auto numbersOf = [](const RoomGuest& guest) {
        std::vector<int> numbers;
        for (const Actor& actor : guest.client->actors()) numbers.push_back(actor.number);
        return numbers;
    };
    RoomGuest& ann = enter("Ann");
    RoomGuest& bea = enter("Bea");
    EXPECT_THAT(numbersOf(bea), ElementsAre(1, 2));

    // A member who comes back is a newcomer, whatever its name.
    bea.client->leaveRoom();
    run();
    bea.client->joinRoom("track");
    run();
    // Number 2 was used up by Bea's first stay, so she returns as 3.
    EXPECT_THAT(numbersOf(ann), ElementsAre(1, 3));

    // Nor does the master's place pass to anyone, a returning master included.
    ann.client->leaveRoom();
    run();
    ann.client->joinRoom("track");
    run();
    EXPECT_THAT(numbersOf(bea), ElementsAre(3, 4));
    // Ann is now number 4. Having created the room gives her no right to write to it any more.
    ann.client->setRoomProperty("start", true);
    run();
    EXPECT_THAT(bea.client->room().properties, IsEmpty());
    EXPECT_THAT(arrive("Dev").rooms.at(0).properties, IsEmpty());

    // Another room counts from 1 of its own.
    RoomGuest& cai = arrive("Cai");
    cai.client->createRoom("other");
    run();
    EXPECT_THAT(numbersOf(cai), ElementsAre(1));
}

TEST_F(Rooms, StrangersCannotTouchARoom) {
    RoomGuest& ann = enter("Ann");
    // This connection has said hello but joined no room, so neither message has a room to act on.
    // It closes at the end of the statement, after sendRaw has given the messages time to arrive.
    sendRaw({hello, encodeRequest(Event{1}), encodeRequest(SetRoomProperty{"start", Value(true)})});
    EXPECT_TRUE(wasHungUpOn(*sendRaw({encodeRequest(JoinRoom{"track"})}))) << "no hello";
    EXPECT_THAT(ann.heard, IsEmpty());
    EXPECT_THAT(ann.client->room().properties, IsEmpty());

    // sendRaw itself takes two runs, 0.6 s in all. The checks thus fall at 5.6 s, when silence is
    // still tolerated, and at 10.6 s, when it no longer is.
    const auto mute = sendRaw({});
    run(5s);
    EXPECT_FALSE(wasHungUpOn(*mute));
    run(5s);
    EXPECT_TRUE(wasHungUpOn(*mute));
}

TEST_F(Rooms, OneMachineMayHaveSixteenConnections) {
    for (int i = 0; i < 16; ++i) {
        network.setAddress(static_cast<int>(guests.size()), 0x0A000001);
        ASSERT_TRUE(arrive("Housemate").client->isInLobby());
    }
    network.setAddress(static_cast<int>(guests.size()), 0x0A000001);
    // The error is 1001, as when no connection comes about, and not the 1101 of a full service.
    EXPECT_THAT(arrive("One too many").heard, ElementsAre("state 1", "state -1", "error 1001"));
    // Has an address of its own, which shows that the limit counts per machine.
    EXPECT_TRUE(arrive("Neighbour").client->isInLobby());
    guests.front().client.reset();
    run(1s);
    network.setAddress(static_cast<int>(guests.size()), 0x0A000001);
    EXPECT_TRUE(arrive("Latecomer").client->isInLobby());
}

TEST_F(Rooms, AMachineThatFloodsOverManyConnectionsIsCutOffAndNobodyElse) {
    RoomGuest& ann = enter("Ann");
    RoomGuest& bea = enter("Bea");
    const std::vector<RoomGuest*> flooders = arriveFlooders(8);
    int raised = 0;
    for (int round = 0; round < 400; ++round) {
        // Each connection stays within what one may send.
        for (RoomGuest* flooder : flooders) {
            for (int event = 0; event < 6; ++event) flooder->client->raiseEvent(1, round);
        }
        // One event in 30 ms is modest traffic, and all of it must reach Bea although the flood
        // runs beside it.
        ann.client->raiseEvent(1, ++raised);
        run(30ms);
    }
    run();
    EXPECT_GT(std::ranges::count_if(flooders, isCutOff), 0);
    EXPECT_TRUE(ann.client->isJoinedToRoom());
    EXPECT_EQ(std::ranges::count(bea.heard, std::string("leave Ann")), 0);
    // Bea's lines were cleared when she entered, so an equal count means that nothing was lost and
    // nothing else was heard.
    EXPECT_EQ(bea.heard.size(), static_cast<std::size_t>(raised));
}

TEST_F(Rooms, AMachineCutOffForFloodingIsLetBackOnceItIsCalm) {
    RoomGuest& ann = enter("Ann");
    const std::vector<RoomGuest*> flooders = arriveFlooders(8);
    floodUntilOneIsCutOff(flooders);
    // Without a cut-off the limit was not reached, and the rest of the test would prove nothing.
    ASSERT_TRUE(std::ranges::any_of(flooders, isCutOff));
    for (RoomGuest* flooder : flooders) flooder->client.reset();
    // Two seconds are enough to be let back in and heard. The next test waits only 100 ms.
    run(2s);

    network.setAddress(static_cast<int>(guests.size()), 0x0A000001);
    RoomGuest& back = arrive("Back");
    ASSERT_TRUE(back.client->isInLobby());
    back.client->joinRoom("track");
    run();
    ASSERT_TRUE(back.client->isJoinedToRoom());
    ann.heard.clear();
    back.client->raiseEvent(1, "calm now");
    run();
    EXPECT_THAT(ann.heard, ElementsAre("event 1 \"calm now\""));
}

TEST_F(Rooms, AMachineThatHangsUpAfterAFloodStillOwesIt) {
    RoomGuest& ann = enter("Ann");
    const std::vector<RoomGuest*> flooders = arriveFlooders(8);
    floodUntilOneIsCutOff(flooders);
    ASSERT_TRUE(std::ranges::any_of(flooders, isCutOff));
    for (RoomGuest* flooder : flooders) flooder->client.reset();
    run(100ms);

    // Calling straight back, the machine has its flood to pay off before it may say much, where a fresh one may.
    for (const std::uint32_t machine : {0x0A000001u, 0x0A000002u}) {
        network.setAddress(static_cast<int>(guests.size()), machine);
        RoomGuest& back = arrive("Back");
        // The indebted machine may be turned away before it reaches the lobby, which isCutOff
        // counts as well.
        if (back.client->isInLobby()) {
            back.client->joinRoom("track");
            run();
            // This burst is within what a fresh machine may say at once, so the second address
            // must survive it, but beyond what is left to the one that has just flooded.
            for (int event = 0; event < 900; ++event) back.client->raiseEvent(1, event);
            run();
        }
        EXPECT_EQ(isCutOff(&back), machine == 0x0A000001u) << machine;
        back.client.reset();
        run();
    }
    EXPECT_TRUE(ann.client->isJoinedToRoom());
}

TEST_F(Rooms, ABusyRaceIsNoFlood) {
    RoomGuest& ann = enter("Ann");
    RoomGuest& bea = enter("Bea");
    // 2000 frames of 30 ms are a minute of racing at about 133 events a second, below the 200 of
    // one flooder. All 8000 must arrive.
    for (int frame = 0; frame < 2000; ++frame) {
        for (int event = 0; event < 4; ++event) ann.client->raiseEvent(2, {57, frame, {1.1, 2.2}, {3.3, 4.4}});
        run(30ms);
    }
    run();
    EXPECT_EQ(bea.heard.size(), 8000u);
}

}  // namespace
}  // namespace dashlings::realtime
