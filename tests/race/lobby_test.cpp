/*
 * Checks how players are matched into rooms and how a room turns into a race, mostly from game
 * devices that go through the real screens. The stranger is a bare client of the room service
 * without a game: it joins or makes a room by hand, so a test can read the room's properties,
 * write to them and see which events arrive. The world's own runUntil() does not update the
 * stranger, so a test that depends on it waits with pumpUntil() or updates it by hand.
 */
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "race_screen_fixture.h"
#include "support/room_guest.h"

namespace dashlings::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Ge;
using ::testing::HasSubstr;
using ::testing::Le;
using ::testing::Not;

class LobbyTest : public RaceScreenFixture {
protected:
    /// Someone with a client of their own joins the only room.
    void letStrangerIn(const nlohmann::json& record = {}) {
        // A failed ASSERT leaves only this helper, not the test; a caller that needs to stop wraps
        // the call in ASSERT_NO_FATAL_FAILURE. The wait for a room comes before the join because
        // front() needs one in the list.
        stranger.emplace(world.rooms.newTransport(99), "77");
        stranger->client->setActorProperty("player", record);
        ASSERT_TRUE(pumpUntil([&] { return !stranger->rooms.empty(); }));
        stranger->client->joinRoom(stranger->rooms.front().name);
        ASSERT_TRUE(pumpUntil([&] { return stranger->client->isJoinedToRoom(); }));
    }

    /// Someone with a client of their own makes a room as the game would, one that says its race has begun or not.
    void openStrangersRoom(bool started) {
        stranger.emplace(world.rooms.newTransport(99), "77");
        ASSERT_TRUE(pumpUntil([&] { return stranger->client->isInLobby(); }));
        stranger->client->createRoom("77_12345", {.maxActors = race::kRoomSize});
        // A place that is taken holds a number and a free one does not, so this room has one of
        // four taken. The properties follow createRoom() without a frame between, before the room
        // is joined.
        for (const auto& [key, value] : {std::pair<std::string, nlohmann::json>{"player", {77, "none", "none", "none"}},
                                         {"type", "match"},
                                         {"rate", 1000},
                                         {"mapNum", 0}}) {
            stranger->client->setRoomProperty(key, value);
        }
        if (started) stranger->client->setRoomProperty("start", true);
        ASSERT_TRUE(pumpUntil([&] { return stranger->client->isJoinedToRoom(); }));
    }

    [[nodiscard]] bool pumpUntil(const std::function<bool()>& done) {
        return world.runUntil(
            [&] {
                // Without this call the stranger would not take part in the frames that pass. It
                // runs before done(), so the condition sees what arrived in this frame; the
                // stranger must exist by then.
                stranger->client->update();
                return done();
            },
            20s);
    }

    /// The next player to enter gets the room list, and a request to join arrives two seconds later.
    GameDevice& enterSlowly(const std::string& name) {
        world.rooms.setDelay(static_cast<int>(players.size()), 1000ms);
        return enter(name);
    }

    // Only the master of a room sees this picture, so a player who entered last and shows it has
    // been given a room of its own.
    static bool isRoomMaster(GameDevice& device) { return device.shows("image/room/next.png"); }

    std::optional<RoomGuest> stranger;
};

TEST_F(LobbyTest, PlacesCloseUpAndMembersFindANewRoom) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea");
    GameDevice& cid = enter("Cid", Character::Egg1, [](Sections& saves) { saves.data.rate = 3000; });
    GameDevice& far = enter("Far", Character::Egg1, [](Sections& saves) { saves.data.rate = -1001; });
    EXPECT_FALSE(far.shows("Ann"));
    EXPECT_FALSE(cid.shows("image/room/next.png"));
    const float secondPlace = cid.find("Bea").value().box.centre().x;

    bea.tap("image/menu/menu_home.png");
    ASSERT_TRUE(world.runUntilOn(bea, ScreenId::Home));
    EXPECT_EQ(cid.find("Cid").value().box.centre().x, secondPlace);

    ann.tap("image/menu/menu_home.png");
    world.runFor(1s);
    EXPECT_FALSE(cid.shows("Ann"));
    EXPECT_TRUE(cid.shows("image/room/next.png"));
    EXPECT_TRUE(playUntilRunning(cid));
}

TEST_F(LobbyTest, TwoWhoEnterInTheSameMomentKeepTheirOwnPlaces) {
    for (int frames = 0; frames < 8; ++frames) {
        GameDevice& ann = world.addPlayer("Ann" + std::to_string(frames));
        GameDevice& bea = world.addPlayer("Bea" + std::to_string(frames));
        // Both wait on Home first, so that only the frames between the two setView() calls, 0 to
        // 7, part them.
        for (GameDevice* device : {&ann, &bea}) world.open(*device, ScreenId::Home);
        ann.gm().setView(ScreenId::Game);
        world.runFrames(frames);
        bea.gm().setView(ScreenId::Game);
        world.runFor(2s);
        for (GameDevice* device : {&ann, &bea}) EXPECT_TRUE(device->shows(*device->saves().player.name));
        for (GameDevice* device : {&ann, &bea}) world.switchOff(*device);
        world.runFor(10s);
    }
}

TEST_F(LobbyTest, ARoomTellsWhatItIsAndWhereItRacesAndClosesAsItStarts) {
    GameDevice& ann = enter("Ann");
    letStrangerIn();
    const realtime::Room& room = stranger->client->room();
    EXPECT_EQ(room.property("type"), "match");
    EXPECT_EQ(room.property("start"), false);
    EXPECT_EQ(room.property("mapNum"), 0) << "any stage";
    const nlohmann::json& drawn = room.property("randMap");
    ASSERT_TRUE(drawn.is_number_integer()) << drawn;
    EXPECT_THAT(kStagesWithCourse, Contains(drawn.get<int>())) << "the stage that chance gave the room";
    EXPECT_EQ(room.property(std::to_string(ann.saves().player.id)), false);
    EXPECT_TRUE(room.options.open);

    ASSERT_TRUE(pumpUntil([&] { return room.property("start") == true; }));
    EXPECT_FALSE(room.options.open);
}

TEST_F(LobbyTest, AStrangerGetsNoPlaceAndCannotGiveAwayTheOthers) {
    GameDevice& ann = enter("Ann");
    letStrangerIn({{"id", 77}, {"name", "Eve"}, {"type", "../../etc"}});
    stranger->client->setRoomProperty("mapNum", 4);

    ASSERT_TRUE(pumpUntil([&] {
        // The stranger overwrites the places in each frame up to the start. Ann must still race
        // under that name against three computer racers, so what a member who is not the master
        // writes there must not count.
        stranger->client->setRoomProperty("player", {91, 92, 93, 94});
        return raceOn(ann) != nullptr;
    }));
    EXPECT_EQ(raceOn(ann)->field().local().record.name, "Ann");
    EXPECT_EQ(raceOn(ann)->drivers().size(), 3u);
}

TEST_F(LobbyTest, ComputerRacersComeAtTheirTimesAndTheRaceStartsAfterFifteenSeconds) {
    // Each computer racer is a little early or late, by chance, but within its own spell of the room's life.
    const std::pair<double, double> spells[]{{7.7, 8.7}, {9.8, 10.6}, {12.9, 13.5}};
    for (int round = 0; round < 4; ++round) {
        GameDevice& ann = enter("Ann" + std::to_string(round));
        letStrangerIn();
        const auto taken = [&] {
            const nlohmann::json& places = stranger->client->room().property("player");
            return std::ranges::count_if(places, [](const nlohmann::json& place) { return place.is_number(); });
        };
        std::vector<Millis> arrivals;
        ASSERT_TRUE(pumpUntil([&] {
            // Ann's own place is the 1: the first arrival is noted when two places are taken, the
            // next at three and the last at four.
            if (taken() > std::ssize(arrivals) + 1) arrivals.push_back(world.clock.now());
            return raceOn(ann) != nullptr;
        }));
        // The start comes with the first frame after fifteen seconds.
        const Millis opened = world.clock.now() - 15s - 17ms;
        ASSERT_EQ(arrivals.size(), 3u);
        for (int cpu = 0; cpu < 3; ++cpu) {
            const double at = (arrivals[cpu] - opened) / 1s;
            EXPECT_THAT(at, AllOf(Ge(spells[cpu].first - 0.05), Le(spells[cpu].second + 0.05))) << round << cpu;
        }
        drop(ann);
        stranger.reset();
        world.runFor(10s);
    }
}

TEST_F(LobbyTest, NobodyJoinsARaceThatHasBegun) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea");
    ASSERT_TRUE(playUntilRunning(bea));
    // Bea's going frees a seat in the room, yet the race has begun, so Cid must be given a new
    // one.
    drop(bea);
    world.runFor(2s);
    GameDevice& cid = enter("Cid");
    EXPECT_TRUE(world.runUntil([&] { return isRoomMaster(cid); }));
    EXPECT_FALSE(raceOn(ann)->field().find(cid.saves().player.id));

    // Not even one that says so while it still has room and lets people in.
    drop(cid);
    world.runFor(2s);
    ASSERT_NO_FATAL_FAILURE(openStrangersRoom(true));
    GameDevice& dot = enter("Dot");
    // pumpUntil() keeps the stranger listening all the while, so a join by Dot would be in heard;
    // without it the check below would prove nothing.
    EXPECT_TRUE(pumpUntil([&] { return isRoomMaster(dot); }));
    EXPECT_THAT(stranger->heard, Not(Contains(HasSubstr("join"))));
}

TEST_F(LobbyTest, NobodyWaitsInARoomThatItsMasterHasLeft) {
    GameDevice& ann = enter("Ann");
    letStrangerIn();
    drop(ann);
    ASSERT_TRUE(pumpUntil([&] { return stranger->client->actors().size() == 1; }));

    GameDevice& bea = enter("Bea");
    EXPECT_TRUE(pumpUntil([&] { return isRoomMaster(bea); }));
}

TEST_F(LobbyTest, AJoinerLeavesARoomWhoseMasterNeverStarts) {
    ASSERT_NO_FATAL_FAILURE(openStrangersRoom(false));
    GameDevice& ann = enter("Ann");
    ASSERT_TRUE(pumpUntil([&] { return stranger->client->actors().size() == 2; })) << "Ann joins the only room";
    // The stranger is updated by hand because this wait may take 60 s, longer than the 20 s of
    // pumpUntil(). It has to stay in touch, so that Ann leaves a room whose master is still there.
    EXPECT_TRUE(world.runUntil(
        [&] {
            stranger->client->update();
            return isRoomMaster(ann);
        },
        60s));
}

TEST_F(LobbyTest, ARoomMasterTakesItsRoomOffTheListHoweverItLeaves) {
    GameDevice& ann = enter("Ann");
    letStrangerIn();
    ann.platform.send(SystemEvent::Exit);
    ASSERT_TRUE(pumpUntil([&] { return stranger->client->actors().size() == 1; }));
    EXPECT_FALSE(stranger->client->room().options.visible);
}

TEST_F(LobbyTest, APlayerWhoFindsTheLastPlaceTakenMatchesAgain) {
    GameDevice& ann = enter("Ann");
    letStrangerIn();
    const Millis entered = world.clock.now();
    ASSERT_TRUE(pumpUntil([&] { return world.clock.now() - entered > 8s; }));
    GameDevice& bea = enterSlowly("Bea");
    // This is how the stranger notes an event and its content: for a player with id 12 the text is
    // event 23 [12]. One such entry means that Bea was turned away once.
    const std::string matchFail = "event 23 [" + std::to_string(bea.saves().player.id) + "]";
    ASSERT_TRUE(pumpUntil([&] { return std::ranges::count(stranger->heard, matchFail) == 1; }));

    EXPECT_TRUE(world.runUntil([&] { return isRoomMaster(bea); }, 5500ms));
    EXPECT_EQ(raceOn(ann)->drivers().size(), 3u);
}

TEST_F(LobbyTest, AMemberStaysWhenSomeoneElseIsTurnedAway) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea");
    letStrangerIn();
    const Millis entered = world.clock.now();
    ASSERT_TRUE(pumpUntil([&] { return world.clock.now() - entered > 7s; }));
    GameDevice& cid = enterSlowly("Cid");
    const std::string matchFail = "event 23 [" + std::to_string(cid.saves().player.id) + "]";
    // The refusal reaches the room's other members too, as the stranger shows by hearing it, so
    // only the player whose id it carries may leave.
    ASSERT_TRUE(pumpUntil([&] { return std::ranges::count(stranger->heard, matchFail) == 1; }));
    ASSERT_TRUE(world.runUntil([&] { return isRoomMaster(cid); }, 20s));
    ASSERT_TRUE(world.runUntil([&] { return raceOn(ann) && raceOn(bea); }, 20s));
    EXPECT_TRUE(raceOn(ann)->field().find(bea.saves().player.id));
}

TEST_F(LobbyTest, AJoinThatIsRefusedLeadsHomeAfterTwentySeconds) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enterSlowly("Bea");
    // After 3.5 s Bea has seen Ann's room in the list, but the request to join has not arrived
    // yet. Ann leaves in between, so the join meets a room that is gone.
    world.runFor(3500ms);
    ann.tap("image/menu/menu_home.png");

    // After 19 s the wait must still be on, and the 5 s below reach to 24 s, so the two together
    // enclose the twenty seconds.
    world.runFor(19s);
    EXPECT_TRUE(bea.shows("image/ui/loading.png"));
    EXPECT_TRUE(world.runUntilOn(bea, ScreenId::Home, 5s));
}

TEST_F(LobbyTest, WithoutComputerRacersTheRoomMasterIsSentHome) {
    GameDevice& ann = world.addPlayer("Ann");
    world.open(ann, ScreenId::Home);
    // The game server is taken away while the room service stays: a room can be made, but no
    // computer racers can be fetched for it.
    ann.platform.http().server = nullptr;
    world.open(ann, ScreenId::Game);
    world.runFor(1s);
    EXPECT_TRUE(ann.isOn(ScreenId::Game)) << "not before the alert is closed";

    ASSERT_TRUE(playUntilAlert(ann, "network error"));
    EXPECT_TRUE(world.runUntilOn(ann, ScreenId::Home));
    EXPECT_EQ(world.rooms.roomCount(), 0u);
}

TEST_F(LobbyTest, TheLobbyAsksAgainForComputerRacersUntilItHasEnough) {
    // An x before the data spoils the records of the computer racers other than id 1, which leaves
    // one at most where the room needs three. Dropping the first character later mends them, so
    // the two updates must come as a pair.
    world.sql("UPDATE players SET data = 'x' || data WHERE cpu = 1 AND id > 1");
    GameDevice& ann = enter("Ann");
    world.runFor(20s);
    EXPECT_FALSE(raceOn(ann));
    world.sql("UPDATE players SET data = substr(data, 2) WHERE cpu = 1 AND id > 1");
    EXPECT_TRUE(world.runUntil([&] { return raceOn(ann); }));
}

TEST_F(LobbyTest, ARefusalDuringTheFadeInStillLeadsHome) {
    TestWorld refusing([](Master& gm) {
        gm.extend<race::GameScreen>(ScreenId::Game, realtime::RealtimeSettings{.applicationId = "another game"});
    });
    GameDevice& ann = refusing.addPlayer("Ann");
    refusing.open(ann, ScreenId::Top);
    ann.gm().setView(ScreenId::Game);
    EXPECT_TRUE(refusing.runUntilOn(ann, ScreenId::Home));
    EXPECT_THAT(ann.platform.ui().alerts.at(0).message, HasSubstr("people so many"));
}

TEST_F(LobbyTest, PinsSitOverEachHeadAndALongGoldCountKeepsClearOfTheCoin) {
    GameDevice& ann = enter("Ann", Character::Egg1, [](Sections& saves) { saves.data.money = 98765432; });
    ASSERT_TRUE(world.runUntil([&] { return ann.shows("image/ui/pmark4.png"); }, 20s));
    std::vector<Rect> bodies;
    float goldLeft = wWidth;
    for (const Drawn& drawn : ann.look()) {
        // A racer is drawn as a body with cloth and shoes, each with a run.png of its own; leaving
        // out the latter two gives one box per racer.
        if (drawn.name.ends_with("/run.png") && drawn.name.find("/cloth") == drawn.name.npos &&
            drawn.name.find("/shoes") == drawn.name.npos) {
            bodies.push_back(drawn.box);
        }
        if (drawn.name.starts_with("image/ui/number/") && drawn.box.centre().y > 280) {
            goldLeft = std::min(goldLeft, drawn.box.left);
        }
    }
    ASSERT_EQ(bodies.size(), 4u);
    for (int slot = 1; slot <= 4; ++slot) {
        const Rect pin = ann.find(fmt::format("image/ui/pmark{}.png", slot)).value().box;
        const Rect body = *std::ranges::min_element(
            bodies, {}, [&](const Rect& each) { return std::abs(each.centre().x - pin.centre().x); });
        EXPECT_NEAR(body.top - pin.bottom, 8, 8) << "slot " << slot;
    }
    // 98765432 has eight digits, so the first stands seven steps of 18, or 126, before the last;
    // the 9 is half a step more, and the 0.5 allows for rounding.
    EXPECT_GE(goldLeft, 0.38f * wWidth - 9 - 7 * 18 - 0.5f);
}

TEST_F(LobbyTest, TheLobbyStaysUpWhileTheRacesPicturesAreDecoded) {
    for (const bool decodedSoon : {true, false}) {
        GameDevice& ann = enter(decodedSoon ? "Ann" : "Bea");
        ann.platform.graphics().decoding = true;
        ASSERT_TRUE(world.runUntil([&] { return raceOn(ann); }, 20s));
        world.runFor(100ms);
        EXPECT_TRUE(ann.shows("image/room/selmap_bg.png"));
        EXPECT_FALSE(ann.shows("image/ui/swait.png"));

        if (decodedSoon) ann.platform.graphics().decoding = false;
        // Once the pictures are decoded, two frames are enough to change screens. Pictures that
        // are not ready are waited for no longer than the 100 ms above and these 360 ms together,
        // 460 ms in all.
        world.runFor(decodedSoon ? 34ms : 360ms);
        EXPECT_FALSE(ann.shows("image/room/selmap_bg.png"));
        EXPECT_TRUE(ann.shows("image/ui/swait.png"));
        EXPECT_FALSE(raceOn(ann)->isRunning()) << "seen before it sets off";
        EXPECT_TRUE(playUntilRunning(ann));
        world.switchOff(ann);
        // The device is off, so its pilot must go too, or the next round's playUntil() would still
        // tap it.
        players.clear();
    }
}

TEST_F(LobbyTest, ALinkThatFailsInTheLobbyIsSaidAtOnce) {
    GameDevice& ann = enter("Ann");
    world.runFor(3s);
    world.rooms.cut(ann.number);
    const Millis cut = world.clock.now();
    ASSERT_TRUE(playUntilAlert(ann, "network error"));
    EXPECT_LT(world.clock.now() - cut, 11s);
    EXPECT_TRUE(world.runUntilOn(ann, ScreenId::Home));

    world.rooms.takeDown();
    GameDevice& bea = enter("Bea");
    ASSERT_TRUE(playUntilAlert(bea, "network error"));
    EXPECT_TRUE(world.runUntilOn(bea, ScreenId::Home));
}

TEST_F(LobbyTest, PresenceIsRenewedWhileOnline) {
    world.sql("UPDATE players SET data = 'x' || data WHERE cpu = 1 AND id > 1");  // so the room never fills
    GameDevice& ann = enter("Ann");
    // Ann's sign of presence is wiped, so the 2 found after 61 s must have been written again
    // while the room waited.
    world.sql("UPDATE flags SET connect = 0");
    world.runFor(61s);
    EXPECT_EQ(presenceOf(ann), "2");
    ann.tap("image/menu/menu_home.png");
    EXPECT_TRUE(world.runUntilOn(ann, ScreenId::Home));
}

}  // namespace
}  // namespace dashlings::test
