/*
 * Runs whole races on one simulated device and checks movement, attacks, items, computer racers,
 * silence and the finish. A test starts a trial through the fixture, acts for the local player or
 * feeds in messages from the room, and lets time run. It then looks at the racers, at the events
 * the world raised and at the pictures on the screen. The beforeFrame hook and direct moves put
 * racers where a rule can be tested without waiting for chance. Raised events pile up until a new
 * trial starts or the test clears them, so later checks must allow for earlier ones.
 */
#include <fmt/core.h>

#include "world_fixture.h"

namespace dashlings::race {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Le;
using ::testing::SizeIs;
using WorldTest = WorldFixture;

TEST_F(WorldTest, TwoJumpsBetweenLandingsAndAWingBeyondThem) {
    start(Item::Wing);
    jump();
    EXPECT_EQ(racer(0).figure.group().rotation(), 0);
    jump();
    run(100ms);
    EXPECT_GT(racer(0).figure.group().rotation(), 0) << "the second is a somersault";
    // A third jump without a landing is refused and raises nothing, so the count stays at two. The
    // wing then adds a third event.
    jump();
    ASSERT_THAT(trial->raisedOf<event::Jump>(), SizeIs(2));
    use();
    // Up is negative: the wing throws the racer upward at 1800, whatever jumps it has used.
    EXPECT_NEAR(trial->raisedOf<event::Jump>().at(2).racer.velocity.y, -1800, 0.1);
    EXPECT_TRUE(device.shows("image/item/hane.png"));

    ASSERT_TRUE(testWorld.runUntil([&] { return !racer(0).isAirborne(); }));
    EXPECT_EQ(racer(0).itemType(), Effect::None);
    EXPECT_FALSE(device.shows("image/item/hane.png"));
}

TEST_F(WorldTest, AJumpLiftsByTheCharactersLevel) {
    for (const int level : {1, 10}) {
        Lineup lineup{test::racerOf(1, Character::Pantsu2), test::racerOf(2, Character::Pantsu1),
                      test::racerOf(3, Character::Pantsu1)};
        lineup[0]->lv = level;
        // The stats are set along with the level, since the jump takes its force from them. Level
        // 1 gives 561.5 and level 10 gives 575.
        lineup[0]->stats = statsAt(Character::Pantsu2, level);
        trial.reset();
        trial.emplace(testWorld, device, RaceSetup{stage, lineup, 1, 1, Item::Wing});
        run(300ms);
        jump();
        ASSERT_THAT(trial->raisedOf<event::Jump>(), SizeIs(1));
        EXPECT_NEAR(trial->raisedOf<event::Jump>()[0].racer.velocity.y, -(560 + 1.5f * level), 0.01) << level;
    }
}

TEST_F(WorldTest, ARacerPinnedToTheGroundGetsItsJumpsBack) {
    start(Item::Wing);
    // Both jumps are used up and the speed is cancelled within one step, so the racer never leaves
    // the ground and has no landing to give the jumps back.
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
        // The second press comes while the first attack is still under way and must not raise
        // another event.
        attack();
        run(2200ms);

        EXPECT_THAT(trial->raisedOf<event::Attack>(), SizeIs(1));
        EXPECT_THAT(device.platform.audio().played, Contains("sound/attack_" + nameOf(character) + ".wav"));
        float told = 0;
        for (const event::BlockHit& hit : trial->raisedOf<event::BlockHit>()) {
            EXPECT_EQ(hit.damage, damage);
            // Obstacle numbers in messages start at 1. Hits on other obstacles are left out of the
            // sum, as an attack may reach more than the boulder.
            if (&world().course().obstacles.at(hit.obstacle - 1) == &boulder) told += hit.damage;
        }
        // The attack of Pantsu2 hits many times for 1 each, the others are counted from one hit.
        EXPECT_GE(told, character == Character::Pantsu2 ? 10 : damage);
        // Below 20 the boulder keeps the rest, as in 20 - 1.5 = 18.5. At 20 or more it is broken:
        // its hit points read -1 and its body is gone.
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
        // The attack was seen on this device but did no damage. That comes only with the BlockHit
        // message, or it would count twice.
        EXPECT_EQ(boulder.hp, 20);

        hear(event::BlockHit{static_cast<int>(&boulder - world().course().obstacles.data()) + 1, 10});
        // An obstacle number beyond the course must be ignored without harm.
        hear(event::BlockHit{9999, 10});
        // Half of the 20 hit points are gone and the boulder is drawn fainter. No BlockHit may be
        // raised in answer, or a hit would echo between devices.
        EXPECT_EQ(boulder.object.alpha(), 0.75f);
        EXPECT_THAT(trial->raisedOf<event::BlockHit>(), IsEmpty());
    }
}

TEST_F(WorldTest, MessagesAboutStrangersOrOurselvesChangeNothing) {
    start(Item::Wing);
    // Player 1 is the local racer and 99 is nobody. The item aimed at 99 has a known sender, so
    // there it is the target that must be checked.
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
        // The messages claimed 9000, so a position under 1000 shows that none of them was
        // followed.
        EXPECT_LT(each.position().x, 1000);
        EXPECT_EQ(each.record.rate, 1000);
    }
}

TEST_F(WorldTest, NobodySpeaksForTheRoomMastersComputerRacersOrListsStrangers) {
    start(Item::Wing, Character::Egg1, Character::Egg2);
    const LogEntry entry{0ms, "R2", "R4"};
    // R4 is driven by this device, so what others say about it is refused. The last two events
    // name Eve, who is not in the race; the trap among them must not hold R2 either.
    for (const RaceEvent& event : std::initializer_list<RaceEvent>{
             event::CPURefresh{{{4, {9000, 500}}}}, event::Finish{4, 1, 1}, event::UseItem{4, Item::Trap},
             event::TrapHit{4, entry}, event::HitItem{{0ms, "Eve", "R2"}}, event::TrapHit{2, {0ms, "R1", "Eve"}}}) {
        hear(event);
    }
    EXPECT_FALSE(racer(3).isHeld() || racer(3).isDone() || racer(1).isHeld());
    EXPECT_LT(racer(3).position().x, 1000);
    EXPECT_FALSE(device.shows("Eve → R2"));
    // The same kind of message with two known names is accepted, so it was the stranger that kept
    // the other one out.
    hear(event::HitItem{entry});
    EXPECT_TRUE(device.shows("R2 → R4"));
}

TEST_F(WorldTest, PositionsGoOutOnScheduleAndOnlyTheComputersAfterTheGoal) {
    start(Item::Wing, Character::Egg1, Character::Egg2);
    run(3s);
    const auto refreshes = trial->raisedOf<event::Refresh>();
    ASSERT_GE(refreshes.size(), 4u);
    // From the first to the fourth are three intervals, so positions go out every 800 ms.
    EXPECT_NEAR((refreshes[3].raceTime - refreshes[0].raceTime).count(), 2400, 34);
    EXPECT_THAT(trial->raisedOf<event::CPURefresh>(), SizeIs(refreshes.size()));

    crossTheLine();
    // Dropping the earlier events makes the counts below cover only the time after the goal.
    trial->raised.clear();
    hearUse(2, Item::Trap);
    EXPECT_FALSE(racer(1).isHeld()) << "items no longer count";
    // This is just short of two intervals of 800 ms, so no more than two sendings can fall into
    // it.
    run(1567ms);
    EXPECT_THAT(trial->raisedOf<event::Refresh>(), IsEmpty());
    EXPECT_THAT(trial->raisedOf<event::CPURefresh>(), SizeIs(2));
}

TEST_F(WorldTest, ASilentPlayerHasLeftAfterEightSecondsOrFiveAfterTheGoal) {
    startAsMember();
    keepHearing(2);
    // Only R2 is heard, so R3 is the one who falls silent. R4 must not be taken for a leaver as
    // well, because its driver R2 still speaks.
    EXPECT_NEAR(secondsUntil([&] { return racer(2).leaveFlag(); }), 8.4, 0.45);
    hear(event::Finish{3, 9, 1});
    // A finish that arrives after a racer was given up does not bring it back.
    EXPECT_TRUE(racer(2).standing().hasLeft());
    run(5s);
    EXPECT_FALSE(trial->breakdown || racer(1).isDone() || racer(3).isDone());

    crossTheLine();
    hear(event::Finish{4, 9, 1});
    // Now the room master goes silent too. After the goal that merely ends the wait, whereas
    // before it the race would break down.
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
    // The clock leaps without any frames in between, so the world meets the whole silence at once.
    testWorld.clock.advance(11s);
    testWorld.runFrames();
    EXPECT_EQ(trial->breakdown, Breakdown::Timeout);
}

TEST_F(WorldTest, AComputerRacersBeamBreaksObstaclesAndItsItemGoesFirst) {
    start(Item::Wing, Character::Egg1, Character::Pantsu2);
    Racer& computer = racer(3);
    trial->beforeFrame = [&] {
        computer.moveTo({400, computer.position().y});
        // Cutting off upward speed, which is negative, keeps the computer racer on the ground at
        // one spot while it still has its forward speed.
        computer.setVelocity({400, std::max(computer.velocity().y, 0.0f)});
        computer.figure.moveTo(computer.position());
        racer(0).moveTo(computer.position());
    };
    computer.haveItem = Item::Barrier;
    // With its time an hour away, the item could not have been used on schedule. If the barrier is
    // up after the attack, the attack made it go first.
    computer.itemTiming = testWorld.clock.now() + 1h;
    // The attack comes by chance, hence the long limit.
    ASSERT_TRUE(testWorld.runUntil([&] { return !trial->raisedOf<event::Attack>().empty(); }, 120s));
    EXPECT_EQ(computer.itemType(), Effect::Barrier);

    const Obstacle& boulder = boulderBefore(3, 130);
    run(2100ms);
    // Ten hits of 1 each take the 20 hit points down to 10.
    EXPECT_EQ(boulder.hp, 10);
    EXPECT_THAT(trial->raisedOf<event::BlockHit>(), SizeIs(10));
}

TEST_F(WorldTest, AComputerRacerJumpsAndAttacksAtRandomAsOftenAsItsOddsSay) {
    start(Item::Wing, Character::Egg1, Character::Egg3);
    Racer& computer = racer(3);
    // On and on over the same flat stretch of road, so that nothing but chance makes it jump.
    trial->beforeFrame = [&] {
        // It is put back only while on the ground, so that no jump is cut short.
        if (computer.position().x > 700 && !computer.isAirborne()) computer.moveTo({400, computer.position().y});
        computer.figure.moveTo(computer.position());
    };
    run(60s);
    std::vector<event::Jump> jumps;
    for (const event::Jump& jump : trial->raisedOf<event::Jump>()) {
        // Raised jumps may also be the local racer's, so they are sorted by id.
        if (jump.racer.id == computer.record.id) jumps.push_back(jump);
    }
    // One chance in 150 a frame is a jump every five seconds, one in 240 an attack every eight.
    EXPECT_THAT(jumps.size(), AllOf(Ge(5u), Le(24u)));
    // Sixty seconds give about 12 jumps and 7 or 8 attacks on average. The bounds are wide because
    // both are random.
    EXPECT_THAT(trial->raisedOf<event::Attack>().size(), AllOf(Ge(2u), Le(16u)));
}

TEST_F(WorldTest, AComputerRacerCaughtByATrapJumpsJustBeforeThatSpotNextTime) {
    start(Item::Trap, Character::Egg1, Character::Egg2);
    Racer& computer = racer(3);
    trial->act([&] {
        // On the flat stretch of road before the first obstacle.
        racer(0).moveTo({600, racer(0).position().y});
        racer(0).figure.moveTo(racer(0).position());
    });
    use();
    const Vec2 spot = racer(0).position();
    run(900ms);
    // The computer racer is set down on the trap itself, so that it is caught for certain.
    trial->act([&] { computer.moveTo(spot); });
    run(100ms);
    ASSERT_TRUE(computer.isHeld());
    // By now it may have moved a little from where the trap was laid, so the later checks use the
    // place where it was held.
    const float caughtAt = computer.position().x;
    // The spot is learned, and stays after the trap has gone. The player keeps close, so that the computer racer's
    // figure, where it counts as being, follows its body.
    run(10s);
    trial->beforeFrame = [&] {
        racer(0).moveTo({computer.position().x + 100, spot.y});
        racer(0).figure.moveTo(racer(0).position());
    };

    const auto jumpsNear = [&](float x) {
        return std::ranges::count_if(trial->raisedOf<event::Jump>(), [&](const event::Jump& jump) {
            return jump.racer.id == computer.record.id && std::abs(jump.racer.position.x - x) < 40;
        });
    };
    for (int pass = 1; pass <= 3; ++pass) {
        // The events of earlier passes are still in the list, so each pass must add to the count.
        // A single pass could succeed through a random jump; three in a row hardly can.
        const auto before = jumpsNear(caughtAt - 10);
        trial->act([&] {
            computer.moveTo({caughtAt - 300, spot.y});
            computer.setVelocity({});
            computer.figure.moveTo(computer.position());
        });
        // Wait for it to land first: it was just set down 300 before the spot and has to come
        // running.
        ASSERT_TRUE(testWorld.runUntil([&] { return !computer.isAirborne(); }, 2s));
        ASSERT_TRUE(testWorld.runUntil([&] { return computer.position().x > caughtAt + 60; }, 10s));
        EXPECT_FALSE(computer.isHeld());
        EXPECT_GT(jumpsNear(caughtAt - 10), before) << pass;
    }
}

TEST_F(WorldTest, AComputerRacerThatCannotGetOnIsLiftedOut) {
    start(Item::Wing, Character::Egg1, Character::Egg2);
    const ComputerDriver& driver = world().drivers().at(0);
    Owner wall(device.engine);
    // The wall takes away the forward speed in every frame but keeps the vertical one, so jumping
    // and falling go on as usual. The callback refers to the driver, so the wall must go before
    // the race does.
    wall.everyFrame([&] { driver.racer().setVelocity({0, racer(3).velocity().y}); });

    // It jumps at its first check, and at the next seven, waits through checks 8 to 50, and is lifted at check 51.
    ASSERT_TRUE(testWorld.runUntil([&] { return !trial->raisedOf<event::Jump>().empty(); }));
    EXPECT_EQ(trial->raisedOf<event::Jump>().at(0).racer.id, driver.racer().record.id);
    // 51 checks, each the first frame more than 300 ms after the last.
    EXPECT_NEAR(secondsUntil([&] { return driver.lifts() == 1; }), 15.97, 0.1);
    // The lift puts it at a height of 600, and the 40 allow for the movement since then.
    EXPECT_NEAR(racer(3).position().y, 600, 40);
    EXPECT_GE(trial->raisedOf<event::Jump>().size(), 4u);
}

TEST_F(WorldTest, AComputerRacerThatGetsGoingAgainStartsItsPatienceAfresh) {
    start(Item::Wing, Character::Egg1, Character::Egg2);
    const ComputerDriver& driver = world().drivers().at(0);
    bool isWalled = true;
    Owner wall(device.engine);
    // The switch lets the racer run freely for two seconds between two spells of being stuck.
    wall.everyFrame([&] {
        if (isWalled) driver.racer().setVelocity({0, racer(3).velocity().y});
    });
    run(12s);
    isWalled = false;
    run(2s);
    isWalled = true;
    // Twelve seconds of the sixteen and a half already waited would lift it in four, had they been kept.
    EXPECT_NEAR(secondsUntil([&] { return driver.lifts() == 1; }), 16.5, 1);
}

TEST_F(WorldTest, ARacerStoppedOnTheLineStillComesToRest) {
    start(Item::Wing);
    // With both others finished, the race waits for the local racer alone.
    for (const PlayerId id : {2, 3}) hear(event::Finish{id, 30, 1});
    trial->act([&] {
        racer(0).moveTo({kGoalLine + 1, racer(0).position().y});
        // It is over the line but moving backward. The goal must count all the same, and the race
        // ends only once the racer has come to rest.
        racer(0).setVelocity({-96, 0});
    });
    EXPECT_TRUE(world().goalFlag());
    EXPECT_FALSE(world().isOver());
    run(1100ms);
    EXPECT_TRUE(world().isOver());
    EXPECT_NEAR(device.find("image/ui/pmark1.png")->box.centre().x, 0.85f * wWidth, 0.1);
    // The figure's position is its centre, so its feet are half a height lower.
    EXPECT_NEAR(racer(0).figure.position().y, world().course().goalGroundY - racer(0).size().height / 2, 1)
        << "it stands on the goal ground";

    start(Item::Wing);
    // The line stands three quarters of a screen before the course's end.
    for (const float x : {18839.5f, 18840.5f}) {
        racer(0).moveTo({x, racer(0).position().y});
        // The line is at 18840: half a unit before it is not crossed, half a unit after it is.
        EXPECT_EQ(FinishLine::isCrossedBy(racer(0)), x > 18840) << x;
    }
}

TEST_F(WorldTest, OneWhoFinishedFarAheadWaitsAtTheEdgeAndOneWhoLeftStaysOutOfSight) {
    start(Item::Wing);
    hear(event::Finish{2, 30, 1});
    // Player 3 leaves instead of finishing, so neither its mark nor its bubble may appear, before
    // or after the local finish.
    world().onActorLeave(3);
    run(100ms);
    const RacerFigure& ahead = racer(1).figure;
    EXPECT_TRUE(ahead.isAtEdge());
    EXPECT_EQ(ahead.group().scale().x, 0.75f);
    // The position is a centre, so half the width is taken off: the figure's right side is 0.65 of
    // a screen ahead of the player's figure.
    EXPECT_NEAR(ahead.position().x, racer(0).figure.position().x + 0.65f * wWidth - ahead.extent().width / 2, 0.1);
    const auto arrow = device.find("image/ui/place/op_waku2.png");
    ASSERT_TRUE(arrow);
    EXPECT_NEAR(arrow->box.right, wWidth, 8) << "at the right edge, pointing right";
    EXPECT_LE(arrow->box.bottom, race::kJumpPadTop + 1) << "above the jump pad";
    for (const char* hidden : {"image/ui/pmark2.png", "image/ui/pmark3.png", "image/ui/place/op_waku3.png"}) {
        EXPECT_FALSE(device.shows(hidden)) << hidden;
    }

    crossTheLine();
    EXPECT_FALSE(ahead.isAtEdge());
    EXPECT_EQ(ahead.group().scale().x, 1);
    // The edge was only a display position. Once the local racer is in, the figure goes to its
    // finishing place, 0.15 of a screen before the course ends.
    EXPECT_EQ(ahead.position().x, kCourseWidth - 0.15f * wWidth) << "where it finished";
    run(1s);
    EXPECT_TRUE(device.shows("image/ui/pmark2.png"));
    EXPECT_FALSE(device.shows("image/ui/pmark3.png"));
}

TEST_F(WorldTest, ThoseWhoFinishedFarAheadWaitAtTheEdgeOneAboveAnother) {
    start(Item::Wing);
    hear(event::Finish{3, 30, 1});
    hear(event::Finish{2, 31, 1});
    run(100ms);
    const RacerFigure& first = racer(2).figure;
    const RacerFigure& second = racer(1).figure;
    ASSERT_TRUE(first.isAtEdge() && second.isAtEdge());
    // Y grows downward, so a positive difference puts the later finisher higher. A full ring
    // height keeps the two apart.
    EXPECT_GE(first.position().y - second.position().y, first.ringHeight()) << "the later one above";
    const auto frameOf = [&](int number) {
        return device.find(fmt::format("image/ui/place/op_waku{}.png", number)).value().box;
    };
    EXPECT_LE(frameOf(2).bottom, frameOf(3).top + 1) << "each bubble is seen whole";
    EXPECT_GE(frameOf(2).top, 0);
    EXPECT_LE(frameOf(3).bottom, race::kJumpPadTop + 1) << "above the jump pad";
}

TEST_F(WorldTest, ThreeWhoFinishedCloseUpBetweenTheTopAndThePad) {
    // The room master speaks for the computer racer too.
    startAsMember();
    // Unlike start(), startAsMember() does not let the race run on, so this is done here.
    run(300ms);
    // The finishes arrive in the reverse order of their times: 34 seconds for R4, then 33 and 32.
    for (const PlayerId id : {4, 3, 2}) hear(event::Finish{id, 30.0 + id, 1});
    run(100ms);
    std::vector<Rect> frames;
    // The pictures are numbered by place in the lineup. The local racer is second there and has no
    // bubble, which leaves 1, 3 and 4.
    for (const int number : {1, 3, 4}) {
        frames.push_back(device.find(fmt::format("image/ui/place/op_waku{}.png", number)).value().box);
    }
    std::ranges::sort(frames, {}, &Rect::top);
    EXPECT_GE(frames.front().top, 0);
    EXPECT_LE(frames.back().bottom, race::kJumpPadTop + 1) << "above the jump pad";
    for (std::size_t i = 1; i < frames.size(); ++i) {
        // With three of them the bubbles may overlap, but by less than half a height.
        EXPECT_GT(frames[i].top, frames[i - 1].top + frames[i - 1].height() / 2) << "each bubble is seen, " << i;
    }
}

TEST_F(WorldTest, OneFarAheadAndBelowWaitsAtTheEdgeAboveTheJumpPad) {
    start(Item::Wing);
    const Vec2 player = racer(0).position();
    // This racer is still running. It is a full screen ahead and half a screen lower, where its
    // bubble would reach into the jump pad if it simply followed.
    racer(1).moveTo({player.x + wWidth, player.y + wHeight / 2});
    run(100ms);
    ASSERT_TRUE(racer(1).figure.isAtEdge());
    const Rect frame = device.find("image/ui/place/op_waku2.png").value().box;
    EXPECT_NEAR(frame.right, wWidth, 8);
    EXPECT_LE(frame.bottom, race::kJumpPadTop + 1);
}

TEST_F(WorldTest, OneWhoLeftOrFinishedMovesNoFurther) {
    start(Item::Wing);
    racer(1).setVelocity({300, 0});
    racer(2).setVelocity({300, 0});
    world().onActorLeave(2);
    hear(event::Finish{3, 30, 1});
    // The positions are taken after both are out. At a speed of 300 a body still in motion would
    // be about 600 further on after two seconds.
    const Vec2 left = racer(1).position();
    const Vec2 finished = racer(2).position();
    run(2s);
    // Its body is out of the world, so its place on the progress bar and in the live ranking stays where it was.
    EXPECT_EQ(racer(1).position(), left);
    EXPECT_EQ(racer(2).position(), finished);
}

TEST_F(WorldTest, ThePunchIsPulledAtTheLine) {
    startEmptyHanded(Character::Egg1);
    attack();
    EXPECT_TRUE(device.shows("image/eff/attack.png"));
    // The punch is still showing when the line is crossed, so it has to be removed at that moment
    // and not at its usual end.
    crossTheLine();
    EXPECT_FALSE(device.shows("image/eff/attack.png"));
}

TEST_F(WorldTest, BumpingOnesHeadIsNoLanding) {
    start(Item::Wing);
    // Holding the racer at 400 keeps it underneath the boulder, which is hung 90 above its centre.
    trial->beforeFrame = [&] { racer(0).moveTo({400, racer(0).position().y}); };
    run(100ms);
    boulderBefore(0, 0).object.moveBy({0, -90});
    jump();
    run(133ms);
    EXPECT_GT(racer(0).velocity().y, -100) << "the jump was stopped";
    // Contact from below must not count as ground, or the racer would get its jumps back in
    // mid-air.
    EXPECT_TRUE(racer(0).isAirborne());
}

TEST_F(WorldTest, HotGroundMakesTheLocalRacerJumpButNotAnotherPlayer) {
    // start() reads the stage, so it is set beforehand.
    stage = 6;
    start(Item::Wing);
    // Both racers are dropped at speed from a height of 600, every 200 along the course, so that
    // they meet hot ground somewhere without the test knowing where.
    for (float x = 1000; x < kGoalLine - 1000; x += 200) {
        for (const int index : {0, 1}) racer(index).correct({index + 1, {x, 600}, {0, 1500}});
        // The other player sends nothing here. Renewing the time it was last heard keeps it from
        // being counted as having left.
        racer(1).resTime = testWorld.clock.now();
        run(800ms);
    }
    EXPECT_FALSE(trial->raisedOf<event::Jump>().empty());
    for (const event::Jump& jump : trial->raisedOf<event::Jump>()) EXPECT_EQ(jump.racer.id, 1);
}

TEST_F(WorldTest, TheStartLaunchesTheBullAndSetsTheCourseMoving) {
    RacerRecord bull = test::racerOf(1, Character::Pantsu3);
    bull.lv = 10;
    // The trial is built directly because start() would run it for 300 ms, and the speed at the
    // very start is what is checked.
    trial.emplace(testWorld, device, RaceSetup{6, {bull}, 1, 1});
    EXPECT_NEAR(racer(0).velocity().x, 93, 0.01);

    const MovingObject& moving = world().course().moveObjs.at(0);
    // The object is measured only after the race has been running for a moment, so the comparison
    // shows lasting movement and not just a first placement.
    run(100ms);
    const Vec2 before = moving.object.position();
    run(100ms);
    EXPECT_NE(moving.object.position(), before);
}

}  // namespace
}  // namespace dashlings::race
