#include <gmock/gmock.h>

#include "support/racing/trial_race.h"

namespace dashlings::race {
namespace {

using test::racerOf;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::SizeIs;

/// The local racer R1 is the room master; R2 and R3 are other players, and R4, if there is one, is a computer racer.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() { testWorld.open(device, ScreenId::Home); }

    void start(Item item, Character character = Character::Egg1, std::optional<Character> computer = {}) {
        trial.reset();
        Lineup lineup{racerOf(1, character), racerOf(2, Character::Pantsu1), racerOf(3, character)};
        if (computer) lineup.back() = racerOf(4, *computer, true);
        trial.emplace(testWorld, device, RaceSetup{1, lineup, 1, 1, item});
        run(300ms);
    }

    /// Starts with the attack button free.
    void startEmptyHanded(Character character) {
        start(Item::Barrier, character);
        use();
    }

    void run(Millis time) { testWorld.runFor(time); }
    void use() {
        trial->act([&] { world().useItem(); });
    }
    void jump() {
        trial->act([&] { world().jump(); });
    }
    void attack() {
        trial->act([&] { world().attack(); });
    }
    void hear(const RaceEvent& event) {
        trial->act([&] { world().onEvent(event); });
    }
    void hearUse(PlayerId id, Item item, std::optional<PlayerId> target = {}) {
        hear(event::UseItem{id, item, target, racer(id - 1).position()});
    }

    RaceWorld& world() { return trial->world(); }
    Racer& racer(int index) { return trial->racer(index); }

    /// The race on a member's device: R2 is the room master and drives R4.
    void startAsMember() {
        const Lineup lineup{racerOf(2, Character::Egg1), racerOf(1, Character::Egg1), racerOf(3, Character::Egg1),
                            racerOf(4, Character::Egg1, true)};
        trial.reset();
        trial.emplace(testWorld, device, RaceSetup{1, lineup, 1, 2});
    }

    /// From now on that player says in every frame where it is.
    void keepHearing(PlayerId id) {
        trial->beforeFrame = [this, id] { world().onEvent(event::Refresh{{id, {500, 1800}}}); };
    }

    void crossTheLine() {
        trial->act([&] { racer(0).moveTo({kGoalLine + 1, racer(0).position().y}); });
    }

    double secondsUntil(const std::function<bool()>& done) {
        const Millis from = testWorld.clock.now();
        EXPECT_TRUE(testWorld.runUntil(done, 30s));
        return (testWorld.clock.now() - from) / 1s;
    }

    /// Puts an obstacle of 20 hit points on the road, `distance` ahead of a racer.
    const Obstacle& boulderBefore(int index, float distance) {
        const Obstacle& boulder = *std::ranges::find(world().course().obstacles, 20, &Obstacle::hpMax);
        boulder.object.setPosition(racer(index).position() + Vec2{distance, 0});
        return boulder;
    }

    /// For how long from now the racer is held.
    double msHeld(int index) {
        return 1000 * secondsUntil([&] { return !racer(index).isHeld(); });
    }

    test::TestWorld testWorld;
    test::GameDevice& device = testWorld.addPlayer("Ann");
    std::optional<test::TrialRace> trial;
};

TEST_F(WorldTest, TwoJumpsBetweenLandingsAndAWingBeyondThem) {
    start(Item::Wing);
    for (int tap = 0; tap < 3; ++tap) jump();
    ASSERT_THAT(trial->raisedOf<event::Jump>(), SizeIs(2));
    use();
    EXPECT_NEAR(trial->raisedOf<event::Jump>().at(2).racer.velocity.y, -1800, 0.1);
    EXPECT_TRUE(device.shows("image/item/hane.png"));

    ASSERT_TRUE(testWorld.runUntil([&] { return !racer(0).isAirborne(); }));
    EXPECT_EQ(racer(0).itemType(), Effect::None);
    EXPECT_FALSE(device.shows("image/item/hane.png"));
}

TEST_F(WorldTest, ARacerPinnedToTheGroundGetsItsJumpsBack) {
    start(Item::Wing);
    trial->act([&] {
        world().jump();
        world().jump();
        racer(0).setVelocity({});
    });
    run(100ms);
    EXPECT_FALSE(racer(0).isAirborne());
}

TEST_F(WorldTest, EveryAttackDealsItsDamageAndTellsTheRoom) {
    const std::pair<Character, float> attacks[]{{Character::Egg1, 1},    {Character::Egg2, 1.5f},
                                                {Character::Egg3, 10},   {Character::Pantsu1, 1},
                                                {Character::Pantsu2, 1}, {Character::Pantsu3, 40}};
    for (const auto& [character, damage] : attacks) {
        SCOPED_TRACE(nameOf(character));
        startEmptyHanded(character);
        const Obstacle& boulder = boulderBefore(0, 130);
        attack();
        attack();
        run(2200ms);

        EXPECT_THAT(trial->raisedOf<event::Attack>(), SizeIs(1));
        EXPECT_THAT(device.platform.audio().played, Contains("sound/attack_" + nameOf(character) + ".wav"));
        float told = 0;
        for (const event::BlockHit& hit : trial->raisedOf<event::BlockHit>()) {
            EXPECT_EQ(hit.damage, damage);
            if (&world().course().obstacles.at(hit.obstacle - 1) == &boulder) told += hit.damage;
        }
        EXPECT_GE(told, character == Character::Pantsu2 ? 10 : damage);
        EXPECT_EQ(boulder.hp, told < 20 ? 20 - told : -1);
        EXPECT_EQ(static_cast<bool>(boulder.body), told < 20);
        EXPECT_EQ(racer(0).state(), Pose::Run);
    }
}

TEST_F(WorldTest, AnotherPlayersAttackIsOnlyShownAndItsDamageIsCopied) {
    for (int slot = 1; slot <= kCharaSlots; ++slot) {
        startEmptyHanded(characterInSlot(slot));
        const Obstacle& boulder = boulderBefore(2, 130);
        hear(event::Attack{3});
        EXPECT_TRUE(device.shows("image/player/" + nameOf(characterInSlot(slot)) + "/attack.png"));
        run(2200ms);
        EXPECT_EQ(boulder.hp, 20);

        hear(event::BlockHit{static_cast<int>(&boulder - world().course().obstacles.data()) + 1, 10});
        hear(event::BlockHit{9999, 10});
        EXPECT_EQ(boulder.object.alpha(), 0.75f);
        EXPECT_THAT(trial->raisedOf<event::BlockHit>(), IsEmpty());
    }
}

TEST_F(WorldTest, AFlashHoldsAllButItsUserAndTheShielded) {
    start(Item::Wing, Character::Egg1, Character::Egg2);
    hearUse(3, Item::Barrier);
    hearUse(2, Item::Flash);
    run(300ms);

    EXPECT_TRUE(racer(3).isHeld());
    EXPECT_FALSE(racer(1).isHeld() || racer(2).isHeld());
    EXPECT_GT(racer(2).effectLeft(), 2s);
    const float x = racer(0).figure.position().x;
    use();
    EXPECT_EQ(racer(0).haveItem, Item::Wing);
    EXPECT_NEAR(msHeld(0), 1070, 50);
    EXPECT_EQ(racer(0).figure.position().x, x);

    EXPECT_THAT(trial->raisedOf<event::HitItem>(), SizeIs(2));
    EXPECT_TRUE(device.shows("R2 → R1") && device.shows("R2 → R4"));
    run(10s);
    EXPECT_FALSE(device.shows("R2 → R1"));
}

TEST_F(WorldTest, TheInkHitsWhomTheCursorRestsOn) {
    start(Item::Ink);
    use();
    run(300ms);
    EXPECT_TRUE(device.shows("image/item/tako_egg1.png") && device.shows("R1 → R1"));
    EXPECT_NEAR(msHeld(0), 1000, 40);

    start(Item::Ink);
    run(1s);
    hearUse(2, Item::Barrier);
    use();
    run(400ms);
    EXPECT_EQ(trial->raisedOf<event::UseItem>().at(0).target, 2);
    EXPECT_TRUE(device.shows("MISS → R2"));
    EXPECT_THAT(trial->raisedOf<event::HitItem>(), IsEmpty());
}

TEST_F(WorldTest, ATrapIsLaidOnTheGroundOnlyAndSparesItsOwner) {
    start(Item::Trap);
    jump();
    use();
    EXPECT_EQ(racer(0).haveItem, Item::Trap);

    start(Item::Trap);
    use();
    EXPECT_NEAR(msHeld(0), 800, 40);
    EXPECT_TRUE(device.shows("image/item/trap/trape.png"));
    run(500ms);
    EXPECT_THAT(trial->raisedOf<event::TrapHit>(), IsEmpty());
}

TEST_F(WorldTest, ATrapCatchesARacerOnceWhereverInAFrameItIsMet) {
    for (float offset = 0; offset < 14; offset += 2) {
        start(Item::Barrier);
        use();
        hear(event::UseItem{2, Item::Trap, {}, {800 + offset, racer(1).position().y}});
        ASSERT_TRUE(testWorld.runUntil([&] { return racer(0).isHeld(); }, 3s));
        EXPECT_NEAR(msHeld(0), 1000, 40);
        EXPECT_FALSE(device.shows("image/item/3.png"));
        run(1s);
        ASSERT_THAT(trial->raisedOf<event::TrapHit>(), SizeIs(1)) << offset;
        EXPECT_EQ(trial->raisedOf<event::TrapHit>()[0].entry.icon, ItemIcon::PantsuTrap);
    }
}

TEST_F(WorldTest, NoOrderOfEffectsLeavesARacerHeldHiddenOrDecorated) {
    Random random(5);
    for (int round = 0; round < 150; ++round) {
        start(anyItem(round));
        for (int step = 0; step < 8; ++step) {
            const Item item = anyItem(random.roll(kItemKinds));
            const PlayerId other = random.between(2, 3);
            if (item == Item::Wing) hear(event::Jump{{other, racer(other - 1).position(), {0, -300}}});
            hearUse(other, item, item == Item::Ink ? std::optional(random.roll(3)) : std::nullopt);
            if (random.oneIn(3)) use();
            if (random.oneIn(4)) hear(event::TrapHit{other, {0ms, "R1", "R2", ItemIcon::EggTrap}});
            if (random.oneIn(20)) hear(event::Finish{3, 1, 1});
            testWorld.runFrames(random.between(0, 12));
        }
        // Clear of the traps, and left to come down.
        trial->beforeFrame = [&] {
            for (Racer& each : world().field()) {
                each.moveTo({100, std::max(each.position().y, 1780.0f)});
                each.figure.moveTo(each.position());
                each.resTime = testWorld.clock.now();
            }
        };
        run(6s);

        for (const Racer& each : world().field()) {
            EXPECT_FALSE(each.isHeld()) << round;
            EXPECT_TRUE(each.isDone() || each.itemType() == Effect::None) << round;
        }
        for (const test::Drawn& drawn : device.look()) {
            EXPECT_THAT(drawn.name, ::testing::Not(::testing::ContainsRegex("damage|tako|trd|_[123].png"))) << round;
        }
        EXPECT_TRUE(device.shows("image/player/pantsu1/run.png")) << round;
    }
}

TEST_F(WorldTest, MessagesAboutStrangersOrOurselvesChangeNothing) {
    start(Item::Wing);
    for (const PlayerId id : {1, 99}) {
        for (const RaceEvent& event : std::initializer_list<RaceEvent>{
                 event::Refresh{{id, {9000, 500}}}, event::Jump{{id, {9000, 500}}}, event::Attack{id},
                 event::Finish{id, 1, 1}, event::UseItem{id, Item::Flash}, event::UseItem{2, Item::Ink, 99},
                 event::TrapHit{id}, event::RateRef{id, 5}}) {
            hear(event);
        }
    }
    run(300ms);
    for (const Racer& each : world().field()) {
        EXPECT_FALSE(each.isHeld() || each.isDone() || each.isAirborne());
        EXPECT_LT(each.position().x, 1000);
        EXPECT_EQ(each.record.rate, 1000);
    }
}

TEST_F(WorldTest, NobodySpeaksForTheRoomMastersComputerRacersOrListsStrangers) {
    start(Item::Wing, Character::Egg1, Character::Egg2);
    const LogEntry entry{0ms, "R2", "R4"};
    for (const RaceEvent& event : std::initializer_list<RaceEvent>{
             event::CPURefresh{{{4, {9000, 500}}}}, event::Finish{4, 1, 1}, event::UseItem{4, Item::Trap},
             event::TrapHit{4, entry}, event::HitItem{{0ms, "Eve", "R2"}}, event::TrapHit{2, {0ms, "R1", "Eve"}}}) {
        hear(event);
    }
    EXPECT_FALSE(racer(3).isHeld() || racer(3).isDone() || racer(1).isHeld());
    EXPECT_LT(racer(3).position().x, 1000);
    EXPECT_FALSE(device.shows("Eve → R2"));
    hear(event::HitItem{entry});
    EXPECT_TRUE(device.shows("R2 → R4"));
}

TEST_F(WorldTest, PositionsGoOutOnScheduleAndOnlyTheComputersAfterTheGoal) {
    start(Item::Wing, Character::Egg1, Character::Egg2);
    run(3s);
    const auto refreshes = trial->raisedOf<event::Refresh>();
    ASSERT_GE(refreshes.size(), 4u);
    EXPECT_NEAR((refreshes[3].raceTime - refreshes[0].raceTime).count(), 2400, 34);
    EXPECT_THAT(trial->raisedOf<event::CPURefresh>(), SizeIs(refreshes.size()));

    crossTheLine();
    trial->raised.clear();
    hearUse(2, Item::Trap);
    EXPECT_FALSE(racer(1).isHeld()) << "items no longer count";
    run(1567ms);
    EXPECT_THAT(trial->raisedOf<event::Refresh>(), IsEmpty());
    EXPECT_THAT(trial->raisedOf<event::CPURefresh>(), SizeIs(2));
}

TEST_F(WorldTest, ASilentPlayerHasLeftAfterEightSecondsOrFiveAfterTheGoal) {
    startAsMember();
    keepHearing(2);
    EXPECT_NEAR(secondsUntil([&] { return racer(2).leaveFlag(); }), 8.4, 0.45);
    hear(event::Finish{3, 9, 1});
    EXPECT_TRUE(racer(2).standing().hasLeft());
    run(5s);
    EXPECT_FALSE(trial->breakdown || racer(1).isDone() || racer(3).isDone());

    crossTheLine();
    hear(event::Finish{4, 9, 1});
    trial->beforeFrame = {};
    EXPECT_NEAR(secondsUntil([&] { return world().isOver(); }), 5, 0.1);
    EXPECT_FALSE(trial->breakdown);
}

TEST_F(WorldTest, ASilentRoomMasterOrASilentRoomEndsTheRace) {
    startAsMember();
    EXPECT_NEAR(secondsUntil([&] { return trial->breakdown.has_value(); }), 8.4, 0.45);
    EXPECT_EQ(trial->breakdown, Breakdown::RoomMasterLost);
    EXPECT_TRUE(racer(2).leaveFlag()) << "fell silent along with the room master";

    start(Item::Wing);
    testWorld.clock.advance(11s);
    testWorld.runFrames();
    EXPECT_EQ(trial->breakdown, Breakdown::Timeout);
}

TEST_F(WorldTest, AComputerRacersBeamBreaksObstaclesAndItsItemGoesFirst) {
    start(Item::Wing, Character::Egg1, Character::Pantsu2);
    Racer& computer = racer(3);
    trial->beforeFrame = [&] {
        computer.moveTo({400, computer.position().y});
        computer.setVelocity({400, std::max(computer.velocity().y, 0.0f)});
        computer.figure.moveTo(computer.position());
        racer(0).moveTo(computer.position());
    };
    computer.haveItem = Item::Barrier;
    computer.itemTiming = testWorld.clock.now() + 1h;
    ASSERT_TRUE(testWorld.runUntil([&] { return !trial->raisedOf<event::Attack>().empty(); }, 120s));
    EXPECT_EQ(computer.itemType(), Effect::Barrier);

    const Obstacle& boulder = boulderBefore(3, 130);
    run(2100ms);
    EXPECT_EQ(boulder.hp, 10);
    EXPECT_THAT(trial->raisedOf<event::BlockHit>(), SizeIs(10));
}

TEST_F(WorldTest, ABarrierAddsUpOnlyWhereItsUseIsDecided) {
    start(Item::Barrier);
    use();
    racer(0).haveItem = Item::Barrier;
    use();
    for (int times = 0; times < 2; ++times) hearUse(2, Item::Barrier);
    EXPECT_NEAR(racer(0).effectLeft().count(), 3867, 40);
    EXPECT_NEAR(racer(1).effectLeft().count(), 1967, 40);
}

TEST_F(WorldTest, AComputerRacerThatCannotGetOnIsLiftedOut) {
    start(Item::Wing, Character::Egg1, Character::Egg2);
    const ComputerDriver& driver = world().drivers().at(0);
    Owner wall(device.engine);
    wall.everyFrame([&] { driver.racer().setVelocity({0, racer(3).velocity().y}); });

    EXPECT_NEAR(secondsUntil([&] { return driver.lifts() == 1; }), 16.5, 1);
    EXPECT_NEAR(racer(3).position().y, 600, 40);
    EXPECT_GE(trial->raisedOf<event::Jump>().size(), 4u);
}

TEST_F(WorldTest, ARacerStoppedOnTheLineStillComesToRest) {
    start(Item::Wing);
    for (const PlayerId id : {2, 3}) hear(event::Finish{id, 30, 1});
    trial->act([&] {
        racer(0).moveTo({kGoalLine + 1, racer(0).position().y});
        racer(0).setVelocity({-96, 0});
    });
    EXPECT_TRUE(world().goalFlag());
    EXPECT_FALSE(world().isOver());
    run(1100ms);
    EXPECT_TRUE(world().isOver());
    EXPECT_NEAR(device.find("image/ui/pmark1.png")->box.centre().x, 0.85f * wWidth, 0.1);
}

}  // namespace
}  // namespace dashlings::race
