/*
 * Plays visits to the race on simulated devices that share one world: its clock, its rooms and its
 * SQL database. A test calls enter for each device, lets the playUntil helpers advance time while
 * the players act, or lets the world's run functions advance it without them. It then compares
 * what the device shows with its saves, its files and the server's rows. The first device to enter
 * is the room master, so the order of the enter calls matters. Computer racers fill the places
 * that players leave empty, which is why the last row of a list is number 4 even with two players.
 */
#include <fmt/core.h>

#include "race_screen_fixture.h"
#include "support/racing/race_watch.h"

namespace dashlings::test {
namespace {

using ::testing::Contains;
using RaceScreenTest = RaceScreenFixture;

TEST_F(RaceScreenTest, AloneAgainstThreeComputerRacers) {
    // Rows with cpu = 1 belong to computer racers. Their sum may already be above zero, so the end
    // of the test looks for a difference of 3, one race for each of the three opponents, and not
    // for a fixed total.
    const std::string computerRaces = "SELECT SUM(matchpl) FROM players WHERE cpu = 1";
    const int racesBefore = std::stoi(world.sqlValue(computerRaces));
    // Exactly the price of a barrier.
    GameDevice& ann = enter("Ann", Character::Egg1, [](Sections& saves) { saves.data.money = 20; });
    // Presence is compared as text. This test sees "2" in the room, "3" at the result and "1" back
    // home; a device that has exited gives "0" in the last test.
    EXPECT_EQ(presenceOf(ann), "2");

    EXPECT_TRUE(ann.shows("image/room/map0.png")) << "any stage, by chance";
    // One step back from map0 leads to map2. The later checks rely on this choice, because the
    // best time is looked up under stage 2 in the save, the database and the file.
    ann.tap("image/room/prev.png");
    ann.tap("image/room/selsitem_next.png");
    world.runFrames();
    EXPECT_TRUE(ann.shows("image/room/map2.png"));
    EXPECT_TRUE(ann.shows("image/room/none.png")) << "a speed-up costs 30";
    // The first tap went to the speed-up, which 20 coins cannot buy, so the picture stayed empty.
    // Two more taps pass the flash, which also costs 30, and reach the barrier at 20.
    for (int tap = 0; tap < 2; ++tap) ann.tap("image/room/selsitem_next.png");
    world.runFrames();
    const std::string barrier = race::pictureOf(race::iconOf(Item::Barrier, CharaKind::Egg));
    EXPECT_EQ(std::ranges::count(ann.look(), barrier, &Drawn::name), 2) << "chosen, and carried by Ann";

    const Millis entered = world.clock.now();
    // raceOn gives something false until the device is in a race, so it serves as the condition
    // here and may be dereferenced once this assertion has held.
    ASSERT_TRUE(world.runUntil([&] { return raceOn(ann); }, 20s));
    EXPECT_NEAR((world.clock.now() - entered) / 1s, 15, 0.5);
    EXPECT_EQ(raceOn(ann)->field().local().haveItem, Item::Barrier);
    ASSERT_TRUE(world.runUntil([&] { return raceOn(ann)->isRunning(); }));
    ann.tap("image/ui/jump.png");
    world.runFrames();
    EXPECT_TRUE(raceOn(ann)->field().local().isAirborne());
    EXPECT_EQ(raceOn(ann)->field().local().haveItem, Item::Barrier) << "a jump is no use of the item";
    // Tapping the item's button spends it: haveItem goes from Barrier to None, which the jump
    // before it had left alone.
    ann.tap("image/item/iwin.png");
    world.runFrames();
    EXPECT_EQ(raceOn(ann)->field().local().haveItem, Item::None);
    EXPECT_EQ(std::ranges::count(ann.platform.audio().played, "sound/plin.wav"), 3);
    // The scores that the start reads from the server are kept at once, not only with the result.
    ASSERT_TRUE(world.runUntil(
        [&] {
            // A new SaveData on the same files reads what has been written to storage. Asking the
            // running game's own sections would not show whether the scores had been saved yet.
            SaveData saved(ann.platform.files());
            saved.prepare();
            return saved.data.sctime >= world.clock.deviceTime() - 120;
        },
        5s));

    ASSERT_TRUE(playUntilShown(ann, kGoHome));
    EXPECT_EQ(presenceOf(ann), "3");
    EXPECT_EQ(world.rooms.roomCount(), 0u);
    EXPECT_THAT(ann.platform.audio().played, Contains("sound/mountain.wav"));
    // The place is not fixed in advance, so the expectations below are formulas over rank instead
    // of constants.
    const int rank = rankOf(ann);
    EXPECT_TRUE(ann.shows(fmt::format("image/result/rank{}.png", rank)));
    EXPECT_THAT(ann.platform.audio().played, Contains(fmt::format("sound/result{}.wav", rank)));
    EXPECT_TRUE(ann.shows("Result")) << "the list's heading";
    world.runFor(1s);
    // The picture's source rectangle has moved right from its first position, which shows that the
    // animation advanced during the second just run.
    EXPECT_GT(ann.find(fmt::format("image/result/rank{}.png", rank))->source.left, 0) << "the place has played";
    ann.tap(kGoHome);
    ASSERT_TRUE(world.runUntilOn(ann, ScreenId::Home));
    world.runFor(1s);
    EXPECT_EQ(presenceOf(ann), "1");
    world.runFor(3500ms);  // A winner's entry point comes when its arrow would have reached the counter.

    SaveData saved(ann.platform.files());
    saved.prepare();
    // The barrier took all 20 coins, so only the reward is left: 32 >> rank gives 16, 8, 4 or 2
    // for places 1 to 4.
    EXPECT_EQ(saved.data.money, 20 - 20 + (32 >> rank));
    // This gives 7, 5, 3 or 1 for places 1 to 4, the same values that scoreFor returns.
    EXPECT_EQ(saved.data.dayscore, 9 - 2 * rank);
    // The scores were read from the server at the start, so the ranking's tabs count them as this period's.
    EXPECT_GE(saved.data.sctime, world.clock.deviceTime() - 120);
    // Entering costs one of 20 entry points and a win gives it back, so only a winner is at 20
    // again. Without the wait above, the winner would still be read at 19.
    EXPECT_EQ(saved.data.limit, rank == 1 ? 20 : 19);
    EXPECT_EQ(saved.record.battleNum.count, 1);
    EXPECT_GT(saved.time.at(2), 30s);
    // In whole milliseconds, on the server and in the file.
    const std::string best = std::to_string(std::llround(saved.time.at(2).count()));
    // The column is named 2, so it needs the double quotes; a bare 2 would select the number
    // itself. Descending ids put the newest record first.
    EXPECT_EQ(world.sqlValue("SELECT \"2\" FROM recordtime ORDER BY id DESC"), best);
    // The comma after the number is part of the check: a value with a fraction or with further
    // digits would not match.
    EXPECT_THAT(ann.platform.files().documents.at("time.txt"), ::testing::HasSubstr("\"2\":" + best + ","));
    EXPECT_NE(saved.data.rate, 1000);
    EXPECT_EQ(stored("rate", "Ann"), saved.data.rate);
    EXPECT_EQ(stored("point", "Ann"), saved.data.money);
    // A race with no other player counts in matchcp. Races between players count in matchpl, as
    // the tests below check.
    EXPECT_EQ(stored("matchcp", "Ann"), 1);
    EXPECT_EQ(std::stoi(world.sqlValue(computerRaces)), racesBefore + 3);
}

TEST_F(RaceScreenTest, FourPlayersWithDelayAgreeOnEverything) {
    world.rooms.setDelay(40ms);
    const std::pair<const char*, Character> entrants[]{
        {"Ann", Character::Egg3}, {"Bea", Character::Pantsu2}, {"Cid", Character::Pantsu3}, {"Dot", Character::Egg2}};
    for (const auto& [name, character] : entrants) enter(name, character);
    // Device 3 gets a longer delay than the 40 ms of the others, so the same message reaches the
    // devices at different moments and in different orders.
    world.rooms.setDelay(3, 150ms);
    ASSERT_TRUE(playUntilRunning(*players[0].device));
    // The wait above looks only at the first device. Two more frames let the others begin too
    // before they are checked.
    world.runFrames(2);
    for (Player& player : players) EXPECT_TRUE(raceOn(*player.device)->isRunning());

    // Shortly before the first goal everyone lets go, so that the last messages can arrive.
    ASSERT_TRUE(playUntil([&] {
        const race::Field& field = raceOn(*players[0].device)->field();
        return std::ranges::any_of(field, [](const race::Racer& racer) { return racer.position().x > 15500; });
    }));
    // Nobody acts during these three seconds, which are far longer than the largest delay of 150
    // ms, so hits still under way reach every device before the comparison.
    world.runFor(3s);
    // Each device adds its own view to these sets. Equal views collapse into one element, so a
    // size of 1 means that the devices agree. The hits are kept in a multiset because their order
    // may differ between devices while their number may not.
    std::set<std::vector<bool>> broken;
    std::set<std::multiset<std::string>> logs;
    for (Player& player : players) {
        std::vector<bool> each;
        for (const Obstacle& obstacle : raceOn(*player.device)->course().obstacles) each.push_back(obstacle.hp <= 0);
        broken.insert(each);
        std::multiset<std::string> hits;
        for (const Drawn& drawn : player.device->look()) {
            // Only log lines with an arrow count as hits, and those that start with MISS are left
            // out of the comparison.
            if (drawn.name.find("→") != std::string::npos && !drawn.name.starts_with("MISS")) hits.insert(drawn.name);
        }
        logs.insert(hits);
    }
    ASSERT_EQ(broken.size(), 1u);
    // Agreement alone could mean that nothing happened anywhere. At least one broken obstacle, and
    // below at least one logged hit, make it count.
    EXPECT_THAT(*broken.begin(), Contains(true));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_FALSE(logs.begin()->empty());

    for (Player& player : players) ASSERT_TRUE(playUntilShown(*player.device, kGoHome));
    for (Player& player : players) {
        EXPECT_EQ(listOn(*player.device), listOn(*players[0].device));
        const std::string name = *player.device->saves().player.name;
        // With four equal ratings of 1000 the changes are 59, 33, 7 and -19, in steps of 26. Place
        // 1 gives 1085 - 26 = 1059 and place 4 gives 981.
        EXPECT_EQ(stored("rate", name), 1085 - 26 * rankOf(*player.device));
        EXPECT_EQ(stored("matchpl", name), 1);
    }
}

TEST_F(RaceScreenTest, TwoPlayersAndTwoComputerRacersSeeOneRaceRunByItsRules) {
    GameDevice& ann = enter("Ann", Character::Pantsu1);
    GameDevice& bea = enter("Bea", Character::Egg2);
    std::map<GameDevice*, RaceWatch> watches;
    for (GameDevice* device : {&ann, &bea}) watches.emplace(device, *device);
    // The condition doubles as the observer: each time it is evaluated, both watches take a
    // sample. It ends only when both devices show the button, so neither tally stops before its
    // device's result.
    ASSERT_TRUE(playUntil([&] {
        for (auto& [device, watch] : watches) watch.look(raceOn(*device));
        return ann.shows(kGoHome) && bea.shows(kGoHome);
    }));

    // Each device runs all four racers, so each sees every one of them land, jump and attack, and where they are.
    for (auto& [device, watch] : watches) {
        ASSERT_EQ(watch.tallies.size(), 4u);
        for (const auto& [id, tally] : watch.tallies) {
            SCOPED_TRACE(*device->saves().player.name + " watching " + std::to_string(id));
            EXPECT_GT(tally.frames, 900);
            EXPECT_GT(tally.jumps, 10);
            // The division is in whole numbers: 11 jumps ask for at least 3 landings.
            EXPECT_GE(tally.landings, tally.jumps / 3);
            EXPECT_GT(tally.attacks, 0);
            EXPECT_LT(tally.widestGap, 400) << "a figure lost its body";
            EXPECT_EQ(tally.marksAstray, 0);
            EXPECT_EQ(tally.edgesAstray, 0);

            // This is the same racer as seen by the other device. at throws if that device does
            // not know the id, so the lookup also checks that both use the same ids.
            const RaceWatch::Tally& there = watches.at(device == &ann ? &bea : &ann).tallies.at(id);
            EXPECT_NEAR(tally.attacks, there.attacks, 5) << "what one device decides, the other replays";
            EXPECT_NEAR(tally.landings, there.landings, 5);
        }
    }
}

// Ann, the room master, stays, so the race runs on to a normal result and only Bea's place and
// rating suffer.
TEST_F(RaceScreenTest, AMemberWhoDropsOutIsListedAndPenalised) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea");
    ASSERT_TRUE(playUntilRunning(bea));
    drop(bea);

    ASSERT_TRUE(playUntilShown(ann, kGoHome));
    EXPECT_EQ(listOn(ann).back(), "4. Bea");
    EXPECT_TRUE(ann.shows(" hang up"));
    EXPECT_LT(stored("rate", "Bea"), 990);
    // The race still counts as one against a player, although Bea left before its end.
    EXPECT_EQ(stored("matchpl", "Ann"), 1);
}

TEST_F(RaceScreenTest, WithoutItsRoomMasterARaceIsCutShort) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea", Character::Egg1, [](Sections& saves) { saves.data.money = 100; });
    // One tap chooses the speed-up, which Bea's 100 coins can pay for.
    bea.tap("image/room/selsitem_next.png");
    ASSERT_TRUE(playUntilRunning(bea));
    drop(ann);

    ASSERT_TRUE(playUntilAlert(bea, "room master not found"));
    ASSERT_TRUE(playUntilShown(bea, kGoHome));
    // Bea has not reached the goal, but a race cut short puts the missing room master last and
    // leaves first place to her.
    EXPECT_EQ(rankOf(bea), 1);
    EXPECT_EQ(listOn(bea).back(), "4. Ann");
    EXPECT_TRUE(bea.shows("―")) << "no time for those still on the way";
    // The winner's 16 coins come on top of the full 100. The 30 for the chosen speed-up are not
    // missing after a race cut short.
    EXPECT_EQ(bea.saves().data.money, 116);
    // First place without a goal is no time, so the best times stay as they were.
    EXPECT_EQ(bea.saves().time, noBestTimes());
    EXPECT_LT(stored("rate", "Ann"), 990);

    // The entry point that a win gives back arrives with a delay: the save still has 19 here and
    // reaches 20 within the next 4.4 seconds.
    EXPECT_EQ(bea.saves().data.limit, 19);
    world.runFor(4400ms);
    EXPECT_EQ(bea.saves().data.limit, 20);
}

TEST_F(RaceScreenTest, WhoeverClosesThatAlertFirstHasNotLeftTheRace) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea");
    GameDevice& cid = enter("Cid");
    ASSERT_TRUE(playUntilRunning(cid));
    drop(ann);
    ASSERT_TRUE(playUntilAlert(bea, "room master not found"));
    ASSERT_TRUE(playUntilShown(bea, kGoHome));
    world.runFor(1s);
    bea.tap(kGoHome);
    ASSERT_TRUE(world.runUntilOn(bea, ScreenId::Home));

    // Cid gets to the result only now, with Bea already home. Whatever Cid's device writes about
    // the race must not treat Bea as one who left.
    ASSERT_TRUE(playUntilAlert(cid, "room master not found"));
    ASSERT_TRUE(playUntilShown(cid, kGoHome));
    // Those who stay gain from a race cut short, while a leaver's penalty would have put Bea below
    // 1000.
    EXPECT_GT(stored("rate", "Bea"), 1000);
    EXPECT_EQ(stored("rate", "Bea"), bea.saves().data.rate);
}

TEST_F(RaceScreenTest, APlayerWhoseLinkDiesAfterItsGoalStillGetsItsResult) {
    // Two players and two computer racers. Whoever is still on the way when the link goes comes in behind: a silent
    // player after five seconds, computer racers that only the room master can finish once the room is quiet.
    for (const bool cutsTheMaster : {false, true}) {
        SCOPED_TRACE(cutsTheMaster ? "the room master" : "a member");
        // A bool becomes "0" or "1" here. Both passes use the same database, and rows are looked
        // up by name, so each pass needs names of its own.
        const std::string suffix = std::to_string(cutsTheMaster);
        GameDevice& ann = enter("Ann" + suffix);
        GameDevice& bea = enter("Bea" + suffix);
        ASSERT_TRUE(playUntilRunning(ann));
        ASSERT_TRUE(playUntilRunning(bea));
        GameDevice& gone = cutsTheMaster ? ann : bea;
        // Only the racer whose link will die is hurried to the goal, and two seconds pass before
        // the cut. Cutting earlier would test a link lost during the race, which the next test
        // covers.
        hurry(gone);
        world.runFor(2s);
        world.rooms.cut(gone.number);

        ASSERT_TRUE(playUntilShown(gone, kGoHome));
        // The text after << is evaluated only when the expectation fails, so front is not called
        // on an empty list.
        EXPECT_TRUE(gone.platform.ui().alerts.empty()) << gone.platform.ui().alerts.front().message;
        EXPECT_EQ(rankOf(gone), 1);
        const std::string name = gone.saves().player.name.value();
        EXPECT_EQ(stored("matchpl", name), 1);
        EXPECT_EQ(stored("rate", name), gone.saves().data.rate);
        EXPECT_GT(gone.saves().data.rate, 1000);
        world.runFor(1s);
        gone.tap(kGoHome);
        EXPECT_TRUE(world.runUntilOn(gone, ScreenId::Home)) << "a dead link does not keep the player there";
        // Both devices go before the next pass, so that its Ann and Bea do not share the world
        // with this pair.
        drop(ann);
        drop(bea);
    }
}

TEST_F(RaceScreenTest, ALinkThatDiesTakesTheSameRacerOutOnBothDevices) {
    // The device whose own link dies during the race hears nobody, but is the one that has gone: it leaves, and the
    // other lists it last.
    struct Case {
        const char* name;
        bool cutsTheMaster;
    };
    for (const Case& cut : {Case{"the room master", true}, Case{"a member", false}}) {
        SCOPED_TRACE(cut.name);
        const std::string suffix = std::to_string(cut.cutsTheMaster);
        GameDevice& ann = enter("Ann" + suffix);
        GameDevice& bea = enter("Bea" + suffix);
        ASSERT_TRUE(playUntilRunning(ann));
        ASSERT_TRUE(playUntilRunning(bea));
        GameDevice& gone = cut.cutsTheMaster ? ann : bea;
        GameDevice& stays = cut.cutsTheMaster ? bea : ann;
        world.rooms.cut(gone.number);

        ASSERT_TRUE(playUntilAlert(gone, "timeout error"));
        // The device that lost its link gets no podium, only the alert.
        EXPECT_FALSE(gone.shows(kGoHome));
        // If the master is gone, the race is cut short for Bea by the alert. If the member is
        // gone, Ann is the master and has to reach the goal herself, so she is hurried there.
        if (cut.cutsTheMaster) {
            ASSERT_TRUE(playUntilAlert(stays, "room master not found"));
        } else {
            hurry(stays);
        }
        ASSERT_TRUE(playUntilShown(stays, kGoHome));
        const std::string goneRow = "4. " + gone.saves().player.name.value();
        EXPECT_EQ(listOn(stays).back(), goneRow);
        EXPECT_TRUE(stays.shows(" hang up"));
        drop(ann);
        drop(bea);
    }
}

TEST_F(RaceScreenTest, TheGoHomeButtonTakesNoTapBegunBeforeItsSecondOnScreen) {
    GameDevice& ann = enter("Ann");
    ASSERT_TRUE(playUntilShown(ann, kGoHome));
    // The position is taken while the button is shown, because the raw touches below need
    // coordinates and not a picture's name.
    const Vec2 button = ann.find(kGoHome).value().box.centre();
    // A player who keeps tapping jump through the finish, and one who holds a finger down over the moment.
    ann.tap(kGoHome);
    world.runFor(500ms);
    // This touch begins half a second after the button appeared and ends at one and a half
    // seconds. It is refused because its beginning counts, even though its end falls after the
    // first second.
    ann.platform.send(TouchEvent{TouchPhase::Began, button});
    world.runFor(1s);
    ann.platform.send(TouchEvent{TouchPhase::Ended, button});
    world.runFor(1s);
    EXPECT_TRUE(ann.shows(kGoHome)) << "the podium is still there";

    // About two and a half seconds have passed, so a new tap is accepted. This also shows that the
    // refused touches did not disable the button.
    ann.tap(kGoHome);
    EXPECT_TRUE(world.runUntilOn(ann, ScreenId::Home));
}

TEST_F(RaceScreenTest, ARoomMasterWhoGoesHomeWhileTheLastRacerGlidesIsNotLost) {
    GameDevice& ann = enter("Ann");
    std::vector<GameDevice*> first{&ann, &enter("Bea"), &enter("Cid")};
    GameDevice& dot = enter("Dot");
    ASSERT_TRUE(playUntilRunning(dot));
    world.runFor(1s);
    for (GameDevice* device : first) hurry(*device);
    // Dot is placed just past the goal line and stopped. glideTime gives a racer without speed a
    // full second, against 200 ms at a speed of 480, so this finish takes long.
    race::Racer& last = raceOn(dot)->field().local();
    last.moveTo({race::kGoalLine + 1, last.position().y});
    last.holdHere();
    last.setVelocity({});

    ASSERT_TRUE(playUntilShown(ann, kGoHome));
    world.runFor(1s);
    ann.tap(kGoHome);
    ASSERT_TRUE(playUntilShown(dot, kGoHome));
    // If Ann's leaving had cut the race short, she would be last as the missing room master.
    // Fourth place for Dot shows that the race ended in the normal way.
    EXPECT_EQ(rankOf(dot), 4);
}

TEST_F(RaceScreenTest, WithoutItsOwnRowARaceEndsOnTheTitleScreen) {
    GameDevice& ann = enter("Ann");
    // The row is deleted after Ann has entered, so the failure shows only when the race asks the
    // server for it.
    world.sql("DELETE FROM players WHERE name = 'Ann'");
    ASSERT_TRUE(playUntilAlert(ann, "network error"));
    EXPECT_TRUE(raceOn(ann)->isRunning());
    EXPECT_TRUE(world.runUntilOn(ann, ScreenId::Top));
}

TEST_F(RaceScreenTest, TheRewardSurvivesAServerThatIsGoneAtTheResult) {
    GameDevice& ann = enter("Ann");
    ASSERT_TRUE(playUntilRunning(ann));
    // The second lets the requests of the start finish, so the missing server is first noticed at
    // the result.
    world.runFor(1s);
    ann.platform.http().server = nullptr;

    ASSERT_TRUE(playUntilAlert(ann, "network error"));
    ASSERT_TRUE(world.runUntilOn(ann, ScreenId::Home));
    SaveData saved(ann.platform.files());
    saved.prepare();
    // Even fourth place earns coins, so the check holds for any finish. Coins and the race count
    // are kept on the device, but the rating stays at 1000 without an answer from the server.
    EXPECT_GT(saved.data.money, 0);
    EXPECT_EQ(saved.data.matchNumCP, 1);
    EXPECT_EQ(saved.data.rate, 1000);
}

TEST_F(RaceScreenTest, TheServersRatingHoldsAndIsPassedOn) {
    GameDevice& ann = enter("Ann");
    GameDevice& bea = enter("Bea", Character::Egg1, [](Sections& saves) { saves.record.battleNum.count = 3; });
    // The old modified value makes the row's scores another day's: the total of 50 is taken over,
    // but the day's 9 is not.
    world.sql("UPDATE players SET rate = 1500, dayscore = 9, allscore = 50, modified = 1 WHERE name = 'Bea'");
    ASSERT_TRUE(playUntilRunning(ann));
    world.runFor(1s);
    // Index 1 is Bea, who entered second. Ann's device knows the rating of 1500 only because it
    // was passed on to it.
    EXPECT_EQ(raceOn(ann)->field()[1].record.rate, 1500);
    EXPECT_EQ(bea.saves().data.allscore, 50);
    EXPECT_EQ(bea.saves().data.dayscore, 0);
    EXPECT_EQ(bea.saves().record.battleNum.count, 0) << "they were another day's";
}

TEST_F(RaceScreenTest, TheGameCanBeLeftInEveryPhase) {
    // A race begins about 15 seconds after entry, so the times lie in the room, closely around the
    // start, during the race and towards its end.
    for (const Millis after : {0ms, 9000ms, 14700ms, 15000ms, 15600ms, 30000ms, 60000ms, 80000ms}) {
        // The count is cast to a whole number because a floating-point one would put decimals into
        // the names.
        const std::string suffix = std::to_string(static_cast<int>(after.count()));
        GameDevice& ann = enter("A" + suffix, Character::Pantsu2);
        GameDevice& bea = enter("B" + suffix, Character::Egg3);
        // The condition is never true, so playUntil runs for the full time and returns false; here
        // that is the expected outcome.
        ASSERT_FALSE(playUntil([] { return false; }, after));
        ann.platform.send(SystemEvent::Suspend);
        ann.platform.send(SystemEvent::Resume);
        EXPECT_TRUE(world.runUntilOn(ann, ScreenId::Top)) << suffix;
        bea.platform.send(SystemEvent::Exit);
        world.runFor(5s);
        // Ann left by suspending and Bea by exiting. Neither way may leave a room behind.
        EXPECT_EQ(world.rooms.roomCount(), 0u) << suffix;
        EXPECT_EQ(presenceOf(bea), "0");
        drop(ann);
        drop(bea);
    }
}

}  // namespace
}  // namespace dashlings::test
