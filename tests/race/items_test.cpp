/*
 * Plays short races on a test clock and checks what items do to the racers, the picture, the
 * sounds, the hit log and the events raised. A test calls start() for a fresh race with an item in
 * the player's hand, then use() for that item, or hearUse() and hear() for what other racers'
 * devices report. Time passes in run(), runUntil() and runFrames(), so the length of those waits
 * decides what a check sees. racer() counts from 0 while player ids count from 1: the player is
 * racer(0), id 1 and R1, and racer(3) is id 4 and R4.
 */
#include <ranges>
#include <set>

#include "world_fixture.h"

namespace dashlings::race {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ItemsTest = WorldFixture;

TEST_F(ItemsTest, AFlashHoldsAllButItsUserAndTheShielded) {
    start(Item::Wing, Character::Egg1, Character::Egg2);
    hearUse(3, Item::Barrier);
    hearUse(2, Item::Flash);
    run(300ms);

    // The course goes dark, and sparks fly where the flash strikes.
    EXPECT_THAT(device.platform.audio().played, Contains("sound/trd.wav"));
    // Two sparks: of the four racers, racer(1) used the flash and racer(2) is shielded, which
    // leaves racer(0) and racer(3).
    EXPECT_EQ(std::ranges::count(device.look(), "image/item/trd.png", &test::Drawn::name), 2);
    EXPECT_TRUE(std::ranges::any_of(device.look(), [](const test::Drawn& drawn) {
        return drawn.kind == test::Drawn::Kind::Fill && drawn.alpha > 0.45f && drawn.box.width() >= wWidth;
    }));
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
    EXPECT_THAT(device.platform.audio().played, Contains("sound/damage.wav")) << "once the sparks have gone";
    run(10s);
    EXPECT_FALSE(device.shows("R2 → R1"));
    EXPECT_FALSE(std::ranges::any_of(device.look(), [](const test::Drawn& drawn) {
        return drawn.kind == test::Drawn::Kind::Fill && drawn.alpha > 0.45f && drawn.box.width() >= wWidth;
    })) << "and the light comes back";
}

TEST_F(ItemsTest, TheInkHitsWhomTheCursorRestsOn) {
    start(Item::Ink);
    use();
    run(300ms);
    EXPECT_TRUE(device.shows("image/item/tako_egg1.png") && device.shows("R1 → R1"));
    const auto warnings = [&] { return std::ranges::count(device.platform.audio().played, "sound/tako.wav"); };
    EXPECT_EQ(warnings(), 1) << "its target hears it coming";
    EXPECT_NEAR(msHeld(0), 1000, 40);

    start(Item::Ink);
    // A second of waiting lets the cursor move on from the player to player 2; used straight away,
    // the ink would hit R1 again, as it did above.
    run(1s);
    hearUse(2, Item::Barrier);
    use();
    run(150ms);
    EXPECT_FALSE(device.shows("image/item/takobig.png")) << "only its target is warned";
    run(250ms);
    EXPECT_EQ(trial->raisedOf<event::UseItem>().at(0).target, 2);
    EXPECT_TRUE(device.shows("MISS → R2"));
    EXPECT_THAT(trial->raisedOf<event::HitItem>(), IsEmpty());
    EXPECT_EQ(warnings(), 1);

    // Inking oneself behind a barrier fails without a word.
    start(Item::Ink);
    racer(0).startEffect(Effect::Barrier, 3s);
    use();
    run(400ms);
    EXPECT_FALSE(racer(0).isHeld());
    EXPECT_FALSE(device.shows("R1 → R1") || device.shows("MISS → R1"));
    EXPECT_THAT(trial->raisedOf<event::HitItem>(), IsEmpty());
}

TEST_F(ItemsTest, AComputerRacersInkMayHitAnyoneInTheRace) {
    start(Item::Wing, Character::Egg1, Character::Egg2);
    std::set<PlayerId> targets;
    for (int use = 0; use < 40; ++use) {
        racer(3).haveItem = Item::Ink;
        // itemTiming is the clock time at which a computer racer uses what it holds, so 0 ms is
        // already past and the ink goes off in the next frames.
        racer(3).itemTiming = 0ms;
        run(1500ms);
    }
    for (const event::UseItem& use : trial->raisedOf<event::UseItem>()) {
        // value() throws if an ink names no target, so such a use fails the test too.
        if (use.item == Item::Ink) targets.insert(use.target.value());
    }
    EXPECT_EQ(targets, (std::set<PlayerId>{1, 2, 3, 4}));
}

TEST_F(ItemsTest, TheLogShowsTheSixNewestHitsOldestFirst) {
    start(Item::Wing);
    // Seven hits, one more than the log keeps, so the first pair must be gone. The pairs all
    // differ, which lets each text name one row only.
    const std::pair<const char*, const char*> hits[]{{"R2", "R1"}, {"R3", "R1"}, {"R1", "R2"}, {"R3", "R2"},
                                                     {"R1", "R3"}, {"R2", "R3"}, {"R3", "R3"}};
    for (const auto& [attacker, victim] : hits) hear(event::HitItem{{0ms, attacker, victim}});
    run(100ms);
    EXPECT_FALSE(device.shows("R2 → R1"));
    std::vector<float> rows;
    for (const auto& [attacker, victim] : hits | std::views::drop(1)) {
        const auto row = device.find(std::string(attacker) + " → " + victim);
        ASSERT_TRUE(row) << attacker << victim;
        rows.push_back(row->box.top);
    }
    // is_sorted() fails as soon as less_equal(next, previous) holds, so equal tops fail as well:
    // 10, 30, 50 passes, 10, 10, 30 does not. Tops grow downwards, which puts the oldest hit
    // highest.
    EXPECT_TRUE(std::ranges::is_sorted(rows, std::less_equal{}) && rows.front() < rows.back());

    // Each row's words stand to the right of its icon.
    const std::string icon = pictureOf(ItemIcon::Flash);
    for (const auto& [attacker, victim] : hits | std::views::drop(1)) {
        const Rect text = device.find(std::string(attacker) + " → " + victim)->box;
        EXPECT_TRUE(std::ranges::any_of(device.look(),
                                        [&](const test::Drawn& drawn) {
                                            const float middle = (drawn.box.top + drawn.box.bottom) / 2;
                                            return drawn.name == icon && middle > text.top && middle < text.bottom &&
                                                   drawn.box.right <= text.left && drawn.box.right > text.left - 20;
                                        }))
            << attacker << victim;
    }
}

// The first hit, made at 0 s, is 9 s old and still listed after the second wait, and 10.5 s old
// and gone after the third. The second hit, made at 2 s, is then 8.5 s old and stays, until the
// last wait makes it 10.5 s old.
TEST_F(ItemsTest, AHitLeavesTheLogTenSecondsAfterItWasMade) {
    start(Item::Wing);
    hear(event::HitItem{{0ms, "R2", "R1"}});
    run(2s);
    hear(event::HitItem{{2s, "R3", "R1"}});
    run(7s);
    EXPECT_TRUE(device.shows("R2 → R1"));
    run(1500ms);
    EXPECT_FALSE(device.shows("R2 → R1"));
    EXPECT_TRUE(device.shows("R3 → R1"));
    run(2s);
    EXPECT_FALSE(device.shows("R3 → R1"));
}

TEST_F(ItemsTest, TheLogHidesNeitherThoseAheadNorThePlayersOwnPlace) {
    // Both wait at the right edge, one at its top. The names are as wide as names come.
    start(Item::Wing);
    const Vec2 player = racer(0).position();
    for (const auto& [index, ahead] : {std::pair{1, Vec2{1000, -400}}, {2, Vec2{1000, 0}}}) {
        trial->act([&, index = index, ahead = ahead] {
            racer(index).moveTo(player + ahead);
            racer(index).holdHere();
        });
    }
    racer(1).record.name = "WWWWWWWW";
    for (int hit = 0; hit < 6; ++hit) hear(event::HitItem{{0ms, "WWWWWWWW", "WWWWWWWW"}});
    run(300ms);

    std::vector<Rect> log;
    std::vector<Rect> needed;
    for (const test::Drawn& drawn : device.look()) {
        if (drawn.name == "image/ui/log.png" || drawn.name.find(" → ") != std::string::npos) log.push_back(drawn.box);
        if (drawn.name.starts_with("image/ui/place/op_waku") || drawn.name == "image/ui/rank.png" ||
            drawn.name == "image/ui/pmark1.png") {
            needed.push_back(drawn.box);
        }
    }
    // Six rows give six panels and six texts. The exact counts also keep an empty list from
    // slipping through the loops below, which would then check nothing.
    ASSERT_THAT(log, SizeIs(12));
    ASSERT_THAT(needed, SizeIs(4)) << "two rings, the place and the player's own mark";
    for (const Rect& row : log) {
        for (const Rect& seen : needed) {
            EXPECT_TRUE(row.right <= seen.left || seen.right <= row.left || row.bottom <= seen.top ||
                        seen.bottom <= row.top)
                << row.left << ',' << row.top << ' ' << row.right << ',' << row.bottom << " over " << seen.left << ','
                << seen.top << ' ' << seen.right << ',' << seen.bottom;
        }
    }
}

TEST_F(ItemsTest, ATrapIsLaidOnTheGroundOnlyAndSparesItsOwner) {
    start(Item::Trap);
    jump();
    use();
    EXPECT_EQ(racer(0).haveItem, Item::Trap);

    start(Item::Trap);
    use();
    const auto& played = device.platform.audio().played;
    run(250ms);
    EXPECT_TRUE(device.shows("image/item/trap/egg1_1.png"));
    EXPECT_THAT(played, Not(Contains("sound/trap_e.wav")));
    run(100ms);
    EXPECT_TRUE(device.shows("image/item/trap/egg1_2.png"));
    EXPECT_THAT(played, Contains("sound/trap_e.wav")) << "it sounds as the second picture shows";
    EXPECT_NEAR(msHeld(0), 450, 40);
    EXPECT_TRUE(device.shows("image/item/trap/trape.png"));
    run(500ms);
    EXPECT_THAT(trial->raisedOf<event::TrapHit>(), IsEmpty());

    trial->beforeFrame = [&] { racer(0).moveTo({300, racer(0).position().y}); };
    run(100ms);
    EXPECT_NEAR(secondsUntil([&] { return !device.shows("image/item/trap/trape.png"); }), 9.4, 0.1);

    // A computer racer is spared its own trap too, but not another's.
    start(Item::Trap, Character::Egg1, Character::Egg2);
    Racer& computer = racer(3);
    trial->act([&] { computer.moveTo({1200, computer.position().y}); });
    computer.haveItem = Item::Trap;
    computer.itemTiming = {};
    ASSERT_TRUE(testWorld.runUntil([&] { return computer.haveItem == Item::None; }));
    run(1500ms);
    EXPECT_THAT(trial->raisedOf<event::HitItem>(), IsEmpty());
    const Vec2 spot = racer(0).position();
    use();
    // Laying takes time: in the first part the trap was seen on the ground 350 ms after use. After
    // 900 ms it lies at spot, ready for the computer racer to be put on it.
    run(900ms);
    trial->act([&] { computer.moveTo(spot); });
    run(100ms);
    EXPECT_TRUE(computer.isHeld());
    EXPECT_TRUE(device.shows("R1 → R4"));
}

TEST_F(ItemsTest, AnotherPlayersTrapHitIsShownAndLogged) {
    start(Item::Wing);
    hear(event::TrapHit{2, {0ms, "R1", "R2"}});
    run(100ms);
    EXPECT_TRUE(racer(1).isHeld());
    EXPECT_TRUE(device.shows("R1 → R2"));
}

TEST_F(ItemsTest, ATrapCatchesARacerOnceWhereverInAFrameItIsMet) {
    // Seven traps, each 2 further on than the last, from 800 to 812, change the point of a frame's
    // step at which the player meets one.
    for (float offset = 0; offset < 14; offset += 2) {
        start(Item::Barrier);
        // The barrier does not keep the trap out: the player is held all the same, and the
        // barrier's picture, 3.png, must be gone by then.
        use();
        hear(event::UseItem{2, Item::Trap, {}, {800 + offset, racer(1).position().y}});
        ASSERT_TRUE(testWorld.runUntil([&] { return racer(0).isHeld(); }, 3s));
        EXPECT_TRUE(device.shows("image/item/damagee.png")) << "an egg's own picture of being hurt";
        EXPECT_NEAR(msHeld(0), 1000, 40);
        EXPECT_FALSE(device.shows("image/item/3.png"));
        run(1s);
        ASSERT_THAT(trial->raisedOf<event::TrapHit>(), SizeIs(1)) << offset;
        EXPECT_EQ(trial->raisedOf<event::TrapHit>()[0].entry.icon, ItemIcon::PantsuTrap);
    }
}

TEST_F(ItemsTest, NoOrderOfEffectsLeavesARacerHeldHiddenOrDecorated) {
    // A fixed seed makes each run play the same steps, so the round in a failure message can be
    // played again.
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
                // y grows downwards, so max() brings a racer that is above 1780 down to it and
                // leaves one that is lower where it is.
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
        // A hidden racer draws none of the pictures barred above, so one in its plain running
        // picture must be seen as well.
        EXPECT_TRUE(device.shows("image/player/pantsu1/run.png")) << round;
    }
}

// Two uses by the player leave about twice what two heard ones leave for player 2, 3867 ms against
// 1967 ms: the player's second use adds its time to the first, while a heard one sets the time
// anew.
TEST_F(ItemsTest, ABarrierAddsUpOnlyWhereItsUseIsDecided) {
    start(Item::Barrier);
    use();
    racer(0).haveItem = Item::Barrier;
    use();
    for (int times = 0; times < 2; ++times) hearUse(2, Item::Barrier);
    EXPECT_NEAR(racer(0).effectLeft().count(), 3867, 40);
    EXPECT_NEAR(racer(1).effectLeft().count(), 1967, 40);
    EXPECT_GE(std::ranges::count(device.platform.audio().played, "sound/baria.wav"), 2);
}

TEST_F(ItemsTest, ASpeedUpReplacesABarrierWhosePictureFollowsLater) {
    start(Item::Barrier);
    use();
    run(1s);
    racer(0).haveItem = Item::SpeedUp;
    use();
    run(300ms);
    EXPECT_GT(racer(0).speed.x, 950);
    EXPECT_NEAR(secondsUntil([&] { return racer(0).itemType() == Effect::None; }), 0.9, 0.05);
    // This wait runs on from the last: the effect ended about 1.2 s after the speed-up was used,
    // and the barrier's picture goes about 0.35 s later, some 2.55 s after the barrier was used.
    EXPECT_NEAR(secondsUntil([&] { return !device.shows("image/item/3.png"); }), 0.35, 0.1);
}

TEST_F(ItemsTest, ACubeServesThePlayerOnceASecondAndAComputerRacerUsesWhatItGets) {
    stage = 6;
    start(Item::Wing, Character::Egg1, Character::Egg1);
    const auto& moving = world().course().moveObjs;
    const auto cube = std::ranges::find(moving, 0, &MovingObject::hpMax);
    ASSERT_NE(cube, moving.end());
    const auto drawsAtCube = [&](Racer& visitor) {
        const Vec2 before = visitor.position();
        visitor.haveItem = Item::None;
        trial->act([&] { visitor.moveTo(cube->object.position()); });
        trial->act([&] { visitor.moveTo(before); });
        return visitor.haveItem != Item::None;
    };
    run(1s);
    EXPECT_TRUE(drawsAtCube(racer(0)));
    EXPECT_FALSE(drawsAtCube(racer(0)));
    run(1s);
    EXPECT_TRUE(drawsAtCube(racer(0)));
    EXPECT_FALSE(drawsAtCube(racer(1))) << "its own device draws for it";

    ASSERT_TRUE(drawsAtCube(racer(3)));
    // The barrier takes the place of the item drawn, while itemTiming from the draw stays: it says
    // when the racer will use what it holds, and a barrier shows that as an effect.
    racer(3).haveItem = Item::Barrier;
    const double wait = (racer(3).itemTiming - testWorld.clock.now()) / 1s;
    EXPECT_NEAR(secondsUntil([&] { return racer(3).itemType() == Effect::Barrier; }), wait, 0.04);
}

TEST_F(ItemsTest, ACubeDealsByTheRacersPlaceWhereItIsMetWhichTheScreenShows) {
    stage = 6;
    start(Item::Wing, Character::Egg1, Character::Egg1);
    const auto& moving = world().course().moveObjs;
    const auto cube = std::ranges::find(moving, 0, &MovingObject::hpMax);
    ASSERT_NE(cube, moving.end());
    // The leader never draws a speed-up or a flash, the last never a trap.
    for (const auto& [othersAhead, place, never] :
         {std::tuple{-3000.0f, 1, std::set{Item::SpeedUp, Item::Flash}}, {3000.0f, 4, std::set{Item::Trap}}}) {
        const auto keep = [&](Vec2 offCube) {
            // offCube is copied because this function outlives the call to keep(). The cube moves,
            // so its position is read afresh in each frame.
            trial->beforeFrame = [&, offCube] {
                const Vec2 at = cube->object.position();
                for (int other = 1; other < 4; ++other) racer(other).moveTo({at.x + othersAhead, at.y - 300});
                racer(0).moveTo(at + offCube);
            };
        };
        std::set<Item> drawn;
        for (int draw = 0; draw < 40; ++draw) {
            // A second away from the cube lets the wait between two draws run out, and the hand is
            // emptied just before the return, so the next item comes from this visit.
            keep({-200, -300});
            run(1s);
            racer(0).haveItem = Item::None;
            keep({});
            ASSERT_TRUE(testWorld.runUntil([&] { return racer(0).haveItem != Item::None; }, 1s));
            EXPECT_EQ(racer(0).rankTmp, place);
            // rank.png holds the places side by side, 60 wide each: place 1 is cut from 0, place 4
            // from 180.
            EXPECT_EQ(device.find("image/ui/rank.png")->source.left, 60 * (place - 1)) << "the place it shows";
            drawn.insert(racer(0).haveItem);
        }
        // The function refers to variables of this pass of the loop, so it must be taken away
        // before they go.
        trial->beforeFrame = {};
        for (const Item item : never) EXPECT_FALSE(drawn.contains(item)) << place;
        // At least three kinds in 40 draws; otherwise a cube that deals one item over and over
        // would pass the checks on what is never drawn.
        EXPECT_GE(drawn.size(), 3u) << place;
    }
}

}  // namespace
}  // namespace dashlings::race
