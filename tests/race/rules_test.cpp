/*
 * Checks the race's rules as plain functions, without playing a race: character stats and rewards,
 * speed and jumps, item odds, standings and ratings, the camera, moving objects and computer
 * racers' rows. Most tests compare a table of inputs with exact results, so a changed constant in
 * the rules shows up here as a changed number. The standings and rating tests start from
 * finishing, which builds four ranked racers from their times, and then alter single fields.
 */
#include <gmock/gmock.h>

#include "race/result/result_screen.h"
#include "race/rules/following.h"
#include "race/rules/rating_change.h"
#include "race/world/course_objects.h"
#include "support/racing/trial_race.h"

namespace dashlings::race {
namespace {

using ::testing::ElementsAre;

// These are Egg1's stats at level 0. The first value, 400, is the speed that speedStep settles at.
constexpr Stats kEgg{400, 8, 600, 1};

/// Racers 1 to 4 in places 1 to 4, all rated 1000, with these finish times.
Standings finishing(std::vector<double> times) {
    Standings standings;
    for (const double time : times) {
        // The number is the list's size plus one, so it starts at 1 and matches the racer's place
        // in the list until a test swaps numbers.
        const int number = std::ssize(standings) + 1;
        standings.push_back({test::racerOf(number, Character::Egg1), number, time});
    }
    rankByTime(standings);
    return standings;
}

std::vector<int> ranks(const Standings& standings) {
    std::vector<int> all;
    for (const Standing& standing : standings) all.push_back(standing.rank);
    return all;
}

// Each character gains in one respect only: over ten levels Egg1's first stat rises from 400 to
// 425 and Egg2's attack from 1 to 6. Where the stats stay equal, the gain is in another column,
// such as Egg3's gold of 40 instead of 16.
TEST(Characters, LevelsRaiseOneThingEach) {
    const struct {
        Character character;
        const char* name;
        CharaKind kind;
        int price;
        Stats atLevel0;
        Stats atLevel10;
        int winnersGoldAtLevel10;
        float launchAtLevel10;
    } table[]{
        {Character::Egg1, "egg1", CharaKind::Egg, 0, {400, 8, 600, 1}, {425, 8, 600, 1}, 16, 0},
        {Character::Egg2, "egg2", CharaKind::Egg, 500, {415, 8, 600, 1}, {415, 8, 600, 6}, 16, 0},
        {Character::Egg3, "egg3", CharaKind::Egg, 3000, {400, 8, 600, 10}, {400, 8, 600, 10}, 40, 0},
        {Character::Pantsu1, "pantsu1", CharaKind::Pantsu, 0, {435, 6, 560, 1}, {435, 6, 560, 1}, 32, 0},
        {Character::Pantsu2, "pantsu2", CharaKind::Pantsu, 1000, {450, 6, 560, 10}, {450, 6, 575, 10}, 16, 0},
        {Character::Pantsu3, "pantsu3", CharaKind::Pantsu, 6000, {465, 6, 580, 40}, {465, 6, 580, 40}, 16, 0.2f},
    };
    for (const auto& each : table) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(nameOf(each.character), each.name);
        EXPECT_EQ(characterNamed(each.name), each.character);
        EXPECT_EQ(kindOf(each.character), each.kind);
        EXPECT_EQ(dataOf(each.character).money, each.price);
        EXPECT_EQ(statsAt(each.character, 0), each.atLevel0);
        EXPECT_EQ(statsAt(each.character, 10), each.atLevel10);
        EXPECT_EQ(cpuCreate(each.character, 10).stats, each.atLevel10);
        EXPECT_EQ(goldFor({.record = cpuCreate(each.character, 10), .rank = 1}), each.winnersGoldAtLevel10);
        EXPECT_FLOAT_EQ(dataOf(each.character).perLevel.launch * 10, each.launchAtLevel10);
    }
    // Third place is worth 4 coins. Pantsu1 doubles its gold at level 10, which fits a tenth more
    // per level: 4 * 2.3 = 9.2, paid as 9.
    EXPECT_EQ(goldFor({.record = cpuCreate(Character::Pantsu1, 13), .rank = 3}), 9);
    EXPECT_EQ(goldFor({.record = cpuCreate(Character::Pantsu1, 10), .rank = 2}), 16);
    // Egg1's levels do not raise its gold, so level 50 still gets the plain 8 for second place.
    EXPECT_EQ(goldFor({.record = cpuCreate(Character::Egg1, 50), .rank = 2}), 8);
    EXPECT_EQ(goldFor({.record = cpuCreate(Character::Egg1, 1), .rank = 4}), 2);
    EXPECT_EQ(goldFor({.record = cpuCreate(Character::Egg1, 1), .rank = 3}), 4);
    EXPECT_FALSE(characterNamed("egg4"));
}

TEST(Characters, ThePlayersOwnRecordCarriesTheChosenCharactersLevel) {
    Sections save;
    save.player.id = 7;
    save.player.name = "Ann";
    // Characters are numbered from 1 here: 5 is Pantsu2, and chara(5) holds its level and
    // equipment.
    save.player.charaNum = 5;
    save.player.chara(5) = {10, {2, 3, 1}};
    const RacerRecord record = playerRecordOf(save, Character::Pantsu2);
    EXPECT_EQ(record.lv, 10);
    EXPECT_EQ(record.stats, (Stats{450, 6, 575, 10}));
    EXPECT_EQ(record.look.equ, (Equipment{2, 3, 1}));
    EXPECT_FALSE(record.cpuFlag);
}

// The cases cover both sides of the limit of 400. From 395 the speed rises to 400 and no further;
// 1000 loses 16 in this step, but 405 stops at 400 instead of falling to 389. A step of 0 changes
// nothing.
TEST(Motion, SpeedStep) {
    const struct {
        float vx;
        bool speedUp;
        float step;
        Pickup pickup;
        float expected;
    } cases[]{
        {0, false, 2, Pickup::Own, 96},     {0, false, 2, Pickup::Opponent, 56}, {395, false, 2, Pickup::Own, 400},
        {1000, false, 2, Pickup::Own, 984}, {405, false, 2, Pickup::Own, 400},   {400, true, 2, Pickup::Own, 808},
        {250, false, 0, Pickup::Own, 250},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(speedStep(each.vx, {kEgg, each.speedUp, each.step}, each.pickup), each.expected) << each.vx;
    }
}

// A two-second frame must not be applied at full length. frameStep has to keep it short enough
// that the speed is still above 400 and a jump costs less than the racer's speed, or the result
// would turn negative.
TEST(Motion, AStalledFrameThrowsNobodyBackwards) {
    EXPECT_GT(speedStep(1000, {kEgg, false, frameStep(2s)}, Pickup::Own), 400);
    EXPECT_LT(jumpCost(400, {kEgg, false, frameStep(2s)}), 400);
}

TEST(Motion, JumpCostAndGlide) {
    EXPECT_EQ(jumpCost(400, {kEgg, false, 2}), 80);
    EXPECT_EQ(jumpCost(0, {kEgg, false, 2}), 280);
    EXPECT_NEAR(glideTime(480).count(), 200, 0.01);
    // Standing, crawling and moving backwards all give one second, a usable time even where
    // dividing a distance by the speed would not.
    for (const float stopped : {0.0f, 1.0f, -200.0f}) EXPECT_EQ(glideTime(stopped), 1s);
}

TEST(ItemTables, GiveEachPositionItsOdds) {
    // Speed-up, flash, barrier, wing, ink, trap.
    const std::array<std::array<int, kItemKinds>, 4> expected{{{0, 0, 250, 299, 201, 250},
                                                               {166, 167, 167, 167, 167, 166},
                                                               {250, 249, 200, 51, 150, 100},
                                                               {250, 249, 150, 151, 200, 0}}};
    for (int position = 1; position <= 4; ++position) {
        std::array<int, kItemKinds> drawn{};
        // Each roll from 1 to kItemDie is used once, so the counts are the exact odds and not a
        // sample. Each row adds up to 1000. Item 0 is None, hence the - 1 for the index.
        for (int roll = 1; roll <= kItemDie; ++roll) ++drawn[static_cast<int>(itemForPosition(roll, position, 4)) - 1];
        EXPECT_EQ(drawn, expected[position - 1]) << position;
    }
    std::vector<int> startItemCosts;
    // This loop starts at 0, so the first cost is that of choosing no item.
    for (int item = 0; item <= kItemKinds; ++item) startItemCosts.push_back(startItemCost(static_cast<Item>(item)));
    EXPECT_THAT(startItemCosts, ElementsAre(0, 30, 30, 20, 15, 15, 10));
}

TEST(Standings, LeaversShareTheLastRankAndAreListedByPlace) {
    const Standings standings = finishing({52.4172, kLeftTime, kLeftTime, 51.2172});
    EXPECT_THAT(ranks(standings), ElementsAre(2, 3, 3, 1));
    const Standings order = resultOrder(standings);
    std::vector<std::string> rows;
    for (const Standing& racer : order) rows.push_back(racer.record.name + timeText(racer, order.front()));
    // The winner's own time follows the name directly: R4 and 51.217s. The others show their
    // distance to it, 52.4172 - 51.2172 = 1.200, and leavers a note instead of a time.
    EXPECT_THAT(rows, ElementsAre("R451.217s", "R1+1.200s", "R2 hang up", "R3 hang up"));
}

TEST(Standings, AnAbortPutsTheRoomMasterLastAndPassesItsWritesOn) {
    Standings standings = finishing({0, kLeftTime, kLeftTime, 0});
    // The swap makes the first entry number 2 and gives number 1, the room master's, to a racer
    // who left. That one is ranked 4, behind the other leaver at 3.
    std::swap(standings[0].number, standings[1].number);
    rankAfterAbort(standings, 2);
    EXPECT_THAT(ranks(standings), ElementsAre(1, 4, 3, 2));
    EXPECT_TRUE(isSuccessor(standings));
    // Now the first entry is number 4 while number 2 is still in the race, so it does not take
    // over the master's writes.
    std::swap(standings[0].number, standings[3].number);
    EXPECT_FALSE(isSuccessor(standings));
}

TEST(Rating, ChangesByPairingsAndLevel) {
    Standings standings = finishing({50, 51, 52, 53});
    std::vector<int> changes;
    for (const Standing& racer : standings) changes.push_back(ratingChange(standings, racer));
    // With equal ratings, each pairing lost instead of won costs 26: three wins give 59 and none
    // gives -19.
    EXPECT_THAT(changes, ElementsAre(59, 33, 7, -19));
    // Of two who share a place, each counts as behind the other.
    const Standings tied = finishing({50, 50, 52, 53});
    EXPECT_EQ(ratingChange(tied, tied[0]), 33);
    // The penalty ignores the place: even the entry in first place loses 39, which is 20 more than
    // finishing last costs.
    EXPECT_EQ(leaverPenalty(standings, standings[0]), -39);
    // After an abort the last entry gets the same 59 as a winner.
    EXPECT_EQ(ratingChangeAfterAbort(standings, standings[3]), 59);

    // A racer far above the others gains almost nothing from beating them.
    standings[0].record.rate = 7000;
    EXPECT_EQ(ratingChange(standings, standings[0]), 1);
    for (Standing& racer : standings) racer.record.rate = 5001;
    EXPECT_EQ(ratingChange(standings, standings[1]), 12);
}

TEST(Standings, ADailyCapCutsTheScore) {
    // The arguments are the new score, the day's score so far and the cap. With 18 of 20 reached,
    // 2 of the 7 count; past the cap it is 0, not negative. A cap of 0 means no cap.
    EXPECT_EQ(cappedScore(7, 18, 20), 2);
    EXPECT_EQ(cappedScore(7, 25, 20), 0);
    EXPECT_EQ(cappedScore(7, 900, 0), 7);
    EXPECT_EQ(cappedScore(7, 13, 20), 7);
    EXPECT_THAT((std::array{scoreFor(1), scoreFor(2), scoreFor(3), scoreFor(4)}), ElementsAre(7, 5, 3, 1));
}

TEST(Following, AFigureKeepsUpWithTheFastestRacer) {
    float gap = 100;
    // The racer moves ahead by 525 / 30 = 17.5 per frame and the step takes some of the gap back.
    // After 300 frames the gap must have closed.
    for (int frame = 0; frame < 300; ++frame) gap += 525.0f / 30 - racingStep({gap, 0}, {525, 0}).x;
    EXPECT_NEAR(gap, 0, 1);
    EXPECT_EQ(racingStep({0, 19}, {}).y, 19);
    EXPECT_EQ(racingStep({0, 200}, {}).y, 15);
    // Backwards the step is only 5 for a gap of 500, but a negative vertical gap is closed at
    // once.
    EXPECT_EQ(racingStep({-500, -200}, {}), (Vec2{-5, -200}));
}

TEST(Following, ABodyOutOfSightIsShownAtTheEdge) {
    const struct {
        Vec2 player;
        Vec2 body;
        ShownAt expected;
    } cases[]{
        {{1000, 1000}, {1100, 1100}, {{7, 9}}},
        {{1000, 1000}, {2000, 1000}, {{1292, 9}, Edge::Right}},
        {{1000, 1000}, {1000, 1500}, {{7, 1194}, Edge::Bottom}},
        {{1000, 1000}, {0, 0}, {{852, 934}, Edge::Left}},
        {{1000, 1850}, {1000, 1690}, {{7, 1630}, Edge::Top}},
    };
    for (const auto& each : cases) {
        // A body in sight keeps the given position {7, 9}. Out of sight to one side, only that
        // coordinate changes; the body at {0, 0} has both changed, yet one edge, Left, is
        // reported.
        const ShownAt shown = keepOnScreen({7, 9}, each.body, each.player, {40, 60});
        EXPECT_NEAR(shown.position.x, each.expected.position.x, 0.01);
        EXPECT_NEAR(shown.position.y, each.expected.position.y, 0.01);
        EXPECT_EQ(shown.edge, each.expected.edge);
    }
}

TEST(MovingObjects, SwingAndPopUpOnTheRaceTime) {
    test::SteppedClock clock;
    test::HeadlessDevice device(clock);
    const DisplayObject object = device.engine.stage().newGroup();
    // Positions follow from the time alone, so the swings can share one object. Sideways by 300
    // with a period of 4 at 3 s is three quarters through: 150 * sin(270°) = -150.
    const struct {
        MoveData move;
        Millis time;
        Vec2 expected;
    } swings[]{{{{MoveKind::Sideways, 300, 4}}, 3s, {-150, 0}},
               {{{MoveKind::UpAndDown, 240, 3.2f}}, 800ms, {0, 120}},
               {{{MoveKind::Circle, 200, 4}, {}, 360}, 1s, {-100, 0}},
               {{{MoveKind::Figure, 200, 12}}, 1s, {100, 86.6f}}};
    for (const auto& swing : swings) {
        MovingObject moving{object, swing.move};
        moveObj(moving, swing.time);
        EXPECT_NEAR(object.x(), swing.expected.x, 0.1);
        EXPECT_NEAR(object.y(), swing.expected.y, 0.1);
    }

    MovingObject koi{object.setVisible(false).setPosition(kParkingPlace),
                     {{.kind = MoveKind::PopUp, .firstDelay = 1, .interval = 1.5f}, {70, 1800}}};
    std::vector<float> heights;
    // The koi waits 1 + 1.5 = 2.5 s at its parking height of -500, then rises from 1920 to 1800,
    // stays there, and is parked again after another 1.5 s.
    for (const int time : {10, 2500, 2520, 2550, 2580, 2610, 4030}) {
        moveObj(koi, Millis(time));
        heights.push_back(object.y());
    }
    EXPECT_THAT(heights, ElementsAre(-500, -500, 1920, 1856, 1800, 1800, -500));
}

TEST(ComputerRows, OnlyASoundRowMakesARacer) {
    const auto record = cpuFromRow({.id = 7, .name = "Kit", .rate = 1200, .data = "egg2 12 3_4_1 9 40"});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->look, (Appearance{Character::Egg2, {3, 4, 1}}));
    // Egg2 starts with an attack of 1 and gains 5 in ten levels, so level 12 gives 1 + 12 * 0.5 =
    // 7.
    EXPECT_EQ(record->stats.attack, 7);
    EXPECT_EQ(record->dsm, 40);
    // Each row has one flaw, such as an unknown character, level 51, a missing part or a negative
    // last number. Such a row is refused as a whole, not repaired.
    for (const char* data : {"", "../x 1 1_1_1 1 0", "egg1 51 1_1_1 1 0", "egg1 1 9_1_1 1 0", "egg1 1 1_8_1 1 0",
                             "egg1 1 1_1 1 0", "egg1 nan 1_1_1 1 0", "egg1 1 1_1_1 1 -3", "egg1 1 1_1_1 1"}) {
        EXPECT_FALSE(cpuFromRow({.id = 7, .name = "Kit", .data = data})) << data;
    }
}

}  // namespace
}  // namespace dashlings::race
