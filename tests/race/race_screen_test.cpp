#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "race/mode_game.h"
#include "support/racing/pilot.h"
#include "support/room_guest.h"
#include "support/test_world.h"

namespace dashlings::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

constexpr char kGoHome[] = "image/result/gohome.png";

/// Whole visits to the race screen, by touches, against the real game server and room service.
class RaceScreenTest : public ::testing::Test {
protected:
    struct Player {
        GameDevice* device;
        Pilot pilot;
    };

    GameDevice& enter(const std::string& name, Character character = Character::Egg1,
                      const std::function<void(Sections&)>& edit = {}) {
        GameDevice& device = world.addPlayer(name, edit);
        players.push_back({&device, {Pilot::Skill::Everything, players.size()}});
        world.open(device, ScreenId::Game, {"match", nameOf(character)});
        return device;
    }

    void drop(GameDevice& device) {
        std::erase_if(players, [&](const Player& player) { return player.device == &device; });
        world.rooms.cut(device.number);
        world.switchOff(device);
    }

    const race::RaceWorld* raceOn(GameDevice& device) { return screens.at(&device.gm())->world(); }

    [[nodiscard]] bool playUntil(const std::function<bool()>& done, Millis limit = 150s) {
        return world.runUntil(
            [&] {
                for (Player& player : players) player.pilot.tap(*player.device, raceOn(*player.device));
                return done();
            },
            limit);
    }

    [[nodiscard]] bool playUntilRunning(GameDevice& device) {
        return playUntil([&] { return raceOn(device) && raceOn(device)->isRunning(); });
    }

    [[nodiscard]] bool playUntilShown(GameDevice& device, const char* picture) {
        return playUntil([&] { return !raceOn(device) && device.shows(picture); });
    }

    [[nodiscard]] bool playUntilAlert(GameDevice& device, const std::string& message) {
        const auto& alerts = device.platform.ui().alerts;
        if (!playUntil([&] { return !alerts.empty(); }) || alerts.front().message != message) return false;
        device.platform.ui().closeAlert();
        return true;
    }

    /// The texts on the screen that begin like a row of the result's list.
    static std::vector<std::string> listOn(GameDevice& device) {
        std::vector<std::string> rows;
        for (const Drawn& drawn : device.look()) {
            if (drawn.kind == Drawn::Kind::Text && drawn.name.find(". ") == 1) rows.push_back(drawn.name);
        }
        return rows;
    }

    static int rankOf(GameDevice& device) {
        for (const std::string& row : listOn(device)) {
            if (row.substr(3) == device.saves().player.name) return row[0] - '0';
        }
        return 0;
    }

    int stored(const std::string& column, const std::string& name) {
        return std::stoi(world.sqlValue("SELECT " + column + " FROM players WHERE name = '" + name + "'"));
    }

    std::string presenceOf(GameDevice& device) {
        return world.sqlValue("SELECT connect FROM flags WHERE id = " + std::to_string(device.saves().player.id));
    }

    std::map<Master*, race::GameScreen*> screens;
    TestWorld world{[this](Master& gm) {
        screens[&gm] = &gm.extend<race::GameScreen>(ScreenId::Game, realtime::RealtimeSettings{});
    }};
    std::vector<Player> players;
};

TEST_F(RaceScreenTest, AloneAgainstThreeComputerRacers) {
    const std::string computerRaces = "SELECT SUM(matchpl) FROM players WHERE cpu = 1";
    const int racesBefore = std::stoi(world.sqlValue(computerRaces));
    GameDevice& ann = enter("Ann", Character::Egg1, [](Sections& saves) { saves.data.money = 25; });
    EXPECT_EQ(presenceOf(ann), "2");

    ann.tap("image/room/prev.png");
    ann.tap("image/room/selsitem_next.png");
    world.runFrames();
    EXPECT_TRUE(ann.shows("image/room/none.png")) << "a speed-up costs 30";
    for (int tap = 0; tap < 2; ++tap) ann.tap("image/room/selsitem_next.png");

    const Millis entered = world.clock.now();
    ASSERT_TRUE(world.runUntil([&] { return raceOn(ann); }, 20s));
    EXPECT_NEAR((world.clock.now() - entered) / 1s, 15, 0.5);
    EXPECT_EQ(raceOn(ann)->field().local().haveItem, Item::Barrier);
    EXPECT_EQ(std::ranges::count(ann.platform.audio().played, "sound/plin.wav"), 3);

    ASSERT_TRUE(playUntilShown(ann, kGoHome));
    EXPECT_EQ(presenceOf(ann), "3");
    EXPECT_EQ(world.rooms.roomCount(), 0u);
    EXPECT_THAT(ann.platform.audio().played, Contains("sound/mountain.wav"));
    const int rank = rankOf(ann);
    ann.tap(kGoHome);
    ASSERT_TRUE(world.runUntilOn(ann, ScreenId::Home));
    world.runFor(1s);
    EXPECT_EQ(presenceOf(ann), "1");

    SaveData saved(ann.platform.files());
    saved.prepare();
    EXPECT_EQ(saved.data.money, 25 - 20 + (32 >> rank));
    EXPECT_EQ(saved.data.dayscore, 9 - 2 * rank);
    EXPECT_EQ(saved.data.limit, rank == 1 ? 20 : 19);
    EXPECT_EQ(saved.record.battleNum.count, 1);
    EXPECT_GT(saved.time.at(2), 30s);
    EXPECT_NEAR(std::stod(world.sqlValue("SELECT \"2\" FROM recordtime ORDER BY id DESC")), saved.time.at(2).count(),
                1);
    EXPECT_NE(saved.data.rate, 1000);
    EXPECT_EQ(stored("rate", "Ann"), saved.data.rate);
    EXPECT_EQ(stored("point", "Ann"), saved.data.money);
    EXPECT_EQ(stored("matchcp", "Ann"), 1);
    EXPECT_EQ(std::stoi(world.sqlValue(computerRaces)), racesBefore + 3);
}

TEST_F(RaceScreenTest, FourPlayersWithDelayAgreeOnEverything) {
    world.rooms.setDelay(40ms);
    const std::pair<const char*, Character> entrants[]{
        {"Ann", Character::Egg3}, {"Bea", Character::Pantsu2}, {"Cid", Character::Pantsu3}, {"Dot", Character::Egg2}};
    for (const auto& [name, character] : entrants) enter(name, character);
    world.rooms.setDelay(3, 150ms);
    ASSERT_TRUE(playUntilRunning(*players[0].device));
    world.runFrames(2);
    for (Player& player : players) EXPECT_TRUE(raceOn(*player.device)->isRunning());

    // Shortly before the first goal everyone lets go, so that the last messages can arrive.
    ASSERT_TRUE(playUntil([&] {
        const race::Field& field = raceOn(*players[0].device)->field();
        return std::ranges::any_of(field, [](const race::Racer& racer) { return racer.position().x > 15500; });
    }));
    world.runFor(3s);
    std::set<std::vector<bool>> broken;
    std::set<std::multiset<std::string>> logs;
    for (Player& player : players) {
        std::vector<bool> each;
        for (const Obstacle& obstacle : raceOn(*player.device)->course().obstacles) each.push_back(obstacle.hp <= 0);
        broken.insert(each);
        std::multiset<std::string> hits;
        for (const Drawn& drawn : player.device->look()) {
            if (drawn.name.find("→") != std::string::npos && !drawn.name.starts_with("MISS")) hits.insert(drawn.name);
        }
        logs.insert(hits);
    }
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_THAT(*broken.begin(), Contains(true));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_FALSE(logs.begin()->empty());

    for (Player& player : players) ASSERT_TRUE(playUntilShown(*player.device, kGoHome));
    for (Player& player : players) {
        EXPECT_EQ(listOn(*player.device), listOn(*players[0].device));
        const std::string name = *player.device->saves().player.name;
        EXPECT_EQ(stored("rate", name), 1085 - 26 * rankOf(*player.device));
        EXPECT_EQ(stored("matchpl", name), 1);
    }
}

TEST_F(RaceScreenTest, AMemberWhoDropsOutIsListedAndPenalised) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea");
    ASSERT_TRUE(playUntilRunning(bea));
    drop(bea);

    ASSERT_TRUE(playUntilShown(ann, kGoHome));
    EXPECT_EQ(listOn(ann).back(), "4. Bea");
    EXPECT_TRUE(ann.shows(" hang up"));
    EXPECT_LT(stored("rate", "Bea"), 990);
    EXPECT_EQ(stored("matchpl", "Ann"), 1);
}

TEST_F(RaceScreenTest, WithoutItsRoomMasterARaceIsCutShort) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea", Character::Egg1, [](Sections& saves) { saves.data.money = 100; });
    bea.tap("image/room/selsitem_next.png");
    ASSERT_TRUE(playUntilRunning(bea));
    drop(ann);

    ASSERT_TRUE(playUntilAlert(bea, "room master not found"));
    ASSERT_TRUE(playUntilShown(bea, kGoHome));
    EXPECT_EQ(rankOf(bea), 1);
    EXPECT_EQ(listOn(bea).back(), "4. Ann");
    EXPECT_EQ(bea.saves().data.money, 116);
    EXPECT_EQ(bea.saves().time, noBestTimes());
    EXPECT_LT(stored("rate", "Ann"), 990);

    EXPECT_EQ(bea.saves().data.limit, 19);
    world.runFor(4400ms);
    EXPECT_EQ(bea.saves().data.limit, 20);
}

TEST_F(RaceScreenTest, TheRewardSurvivesAServerThatIsGoneAtTheResult) {
    GameDevice& ann = enter("Ann");
    ASSERT_TRUE(playUntilRunning(ann));
    world.runFor(1s);
    ann.platform.http().server = nullptr;

    ASSERT_TRUE(playUntilAlert(ann, "network error"));
    ASSERT_TRUE(world.runUntilOn(ann, ScreenId::Home));
    SaveData saved(ann.platform.files());
    saved.prepare();
    EXPECT_GT(saved.data.money, 0);
    EXPECT_EQ(saved.data.matchNumCP, 1);
    EXPECT_EQ(saved.data.rate, 1000);
}

TEST_F(RaceScreenTest, TheServersRatingHoldsAndIsPassedOn) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea");
    world.sql("UPDATE players SET rate = 1500, dayscore = 9, allscore = 50, modified = 1 WHERE name = 'Bea'");
    ASSERT_TRUE(playUntilRunning(ann));
    world.runFor(1s);
    EXPECT_EQ(raceOn(ann)->field()[1].record.rate, 1500);
    EXPECT_EQ(bea.saves().data.allscore, 50);
    EXPECT_EQ(bea.saves().data.dayscore, 0);
}

TEST_F(RaceScreenTest, PlacesCloseUpAndMembersFindANewRoom) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea");
    GameDevice& cid = enter("Cid");
    GameDevice& far = enter("Far", Character::Egg1, [](Sections& saves) { saves.data.rate = 3001; });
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

TEST_F(RaceScreenTest, TwoWhoEnterInTheSameMomentKeepTheirOwnPlaces) {
    for (int frames = 0; frames < 8; ++frames) {
        GameDevice& ann = world.addPlayer("Ann" + std::to_string(frames));
        GameDevice& bea = world.addPlayer("Bea" + std::to_string(frames));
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

TEST_F(RaceScreenTest, AStrangerWithABadRecordGetsNoPlace) {
    GameDevice& ann = enter("Ann");
    RoomGuest stranger(world.rooms.newTransport(9), "77");
    stranger.client->setActorProperty("player", {{"id", 77}, {"name", "Eve"}, {"type", "../../etc"}});
    const auto pumpUntil = [&](auto done) {
        return world.runUntil([&] { return stranger.client->update(), done(); }, 20s);
    };
    ASSERT_TRUE(pumpUntil([&] { return !stranger.rooms.empty(); }));
    stranger.client->joinRoom(stranger.rooms.front().name);
    ASSERT_TRUE(pumpUntil([&] { return stranger.client->isJoinedToRoom(); }));
    stranger.client->setRoomProperty("mapNum", 4);

    ASSERT_TRUE(pumpUntil([&] { return raceOn(ann) != nullptr; }));
    EXPECT_EQ(raceOn(ann)->drivers().size(), 3u);
}

TEST_F(RaceScreenTest, TheLobbyAsksAgainForComputerRacersUntilItHasEnough) {
    world.sql("UPDATE players SET data = 'x' || data WHERE cpu = 1 AND id > 1");
    GameDevice& ann = enter("Ann");
    world.runFor(20s);
    EXPECT_FALSE(raceOn(ann));
    world.sql("UPDATE players SET data = substr(data, 2) WHERE cpu = 1 AND id > 1");
    EXPECT_TRUE(world.runUntil([&] { return raceOn(ann); }));
}

TEST_F(RaceScreenTest, ARefusalDuringTheFadeInStillLeadsHome) {
    TestWorld refusing([](Master& gm) {
        gm.extend<race::GameScreen>(ScreenId::Game, realtime::RealtimeSettings{.applicationId = "another game"});
    });
    GameDevice& ann = refusing.addPlayer("Ann");
    refusing.open(ann, ScreenId::Top);
    ann.gm().setView(ScreenId::Game);
    EXPECT_TRUE(refusing.runUntilOn(ann, ScreenId::Home));
    EXPECT_THAT(ann.platform.ui().alerts.at(0).message, HasSubstr("people so many"));
}

TEST_F(RaceScreenTest, PresenceIsRenewedWhileOnline) {
    world.rooms.takeDown();
    GameDevice& ann = enter("Ann");
    world.sql("UPDATE flags SET connect = 0");
    world.runFor(61s);
    EXPECT_EQ(presenceOf(ann), "2");
    ann.tap("image/menu/menu_home.png");
    EXPECT_TRUE(world.runUntilOn(ann, ScreenId::Home));
}

TEST_F(RaceScreenTest, TheGameCanBeLeftInEveryPhase) {
    for (const Millis after : {0ms, 9000ms, 14700ms, 15000ms, 15600ms, 30000ms, 60000ms, 80000ms}) {
        const std::string suffix = std::to_string(static_cast<int>(after.count()));
        GameDevice& ann = enter("A" + suffix, Character::Pantsu2);
        GameDevice& bea = enter("B" + suffix, Character::Egg3);
        ASSERT_FALSE(playUntil([] { return false; }, after));
        ann.platform.send(SystemEvent::Suspend);
        ann.platform.send(SystemEvent::Resume);
        EXPECT_TRUE(world.runUntilOn(ann, ScreenId::Top)) << suffix;
        bea.platform.send(SystemEvent::Exit);
        world.runFor(5s);
        EXPECT_EQ(world.rooms.roomCount(), 0u) << suffix;
        EXPECT_EQ(presenceOf(bea), "0");
        drop(ann);
        drop(bea);
    }
}

}  // namespace
}  // namespace dashlings::test
