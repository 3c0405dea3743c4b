/*
 * Settles a finished race on Ann's device and checks what ends up in her save files, on the result
 * screen and in the server's player rows. Each test alters the shared outcome, calls settle() and
 * compares rows as the one string that rowOf() builds. A test that settles more than once calls
 * leave() in between, and rows and saves carry over from one settlement to the next. The recurring
 * question is which rows her device writes: her own, the computer racers' or those of racers who
 * left.
 */
#include "race/result/settlement.h"

#include <gmock/gmock.h>

#include "support/racing/trial_race.h"

namespace dashlings::race {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

/// Ann, in the first place of the room, and three opponents who all have rows. Everyone is rated 1000.
class SettlementTest : public ::testing::Test {
protected:
    SettlementTest() {
        world.open(ann, ScreenId::Home);
        outcome.roomMaster = ann.saves().player.id;
        // The size is read before the push, so the numbers run from 1 to 4 and the finish times
        // from 51 to 54 seconds. Ann is index 0, and players 1 to 3 sit at the index equal to
        // their id.
        for (const PlayerId id : {outcome.roomMaster, 1, 2, 3}) {
            const int number = std::ssize(outcome.standings) + 1;
            outcome.standings.push_back({test::racerOf(id, Character::Egg1), number, 50.0 + number});
        }
        // Ann's own row is not touched here and starts from zero scores, so a first win leaves it
        // at 7 7 7. Setting modified to the present makes the stored day and month scores count as
        // current.
        world.sql(
            "UPDATE players SET rate = 1000, allscore = 100, monthscore = 50, dayscore = 18, matchpl = 4, "
            "modified = " +
            std::to_string(world.clock.deviceTime()) + " WHERE id <= 3");
    }

    Standing& racer(int index) { return outcome.standings.at(index); }
    DataSection& data() { return ann.saves().data; }

    /// As the race screen settles it, except that giving up is not followed.
    void settle() {
        Master& gm = ann.gm();
        // The kit is built once and reused, while the screen and the settlement are new each time.
        if (!kit) kit.emplace(gm);
        screen.emplace(*kit, gm.camera, gm.save_data);
        settlement.emplace(*kit, gm.save_data, gm.db, gm.owner, *screen, outcome,
                           Settlement::Exits{.toTitle = gm.owner.bind([&gm] { gm.setView(ScreenId::Top); })});
        settlement->settle();
        world.runFrames(3);
    }

    // The settlement is built from the screen, so it is taken down first.
    void leave() {
        settlement.reset();
        screen.reset();
    }

    /// Rating, total, month and day score, races.
    std::string rowOf(int index) {
        // One string compares five columns at once: "1059 7 7 7 1" is a rating of 1059, 7 points
        // in each score and one race.
        return world.sqlValue(
            "SELECT rate || ' ' || allscore || ' ' || monthscore || ' ' || dayscore || ' ' || matchpl "
            "FROM players WHERE id = " +
            std::to_string(racer(index).record.id));
    }

    test::TestWorld world;
    test::GameDevice& ann = world.addPlayer("Ann");
    RaceOutcome outcome;
    std::optional<Kit> kit;
    std::optional<ResultScreen> screen;
    std::optional<Settlement> settlement;
};

TEST_F(SettlementTest, TheRoomMasterWritesTheComputerRacersRowsUnderTheirCaps) {
    for (int index = 1; index <= 3; ++index) racer(index).record.cpuFlag = true;
    // At 60 seconds Ann is last although her number is still 1. Places follow the time, so players
    // 1, 2 and 3 move up to first, second and third.
    racer(0).finTime = 60;
    racer(1).record.dsm = 20;
    racer(1).record.rate = 3000;  // Its row knows better.
    ann.gm().data.cpuScoreNum = 48;
    // A row last changed that long ago loses its month and day scores: the 3 points of third place
    // make both 3, while the total still grows from 100 to 103.
    world.sql("UPDATE players SET modified = 1 WHERE id = 3");
    settle();

    // A win is worth 7 points, but the day score of 18 stops at the record's cap of 20, so only 2
    // are added to each score. The rating is the row's 1000 plus 59, not the record's 3000 plus
    // anything.
    EXPECT_EQ(rowOf(1), "1059 102 52 20 5") << "its own cap";
    EXPECT_EQ(rowOf(2), "1034 103 53 21 5") << "a cap from its new rating";
    EXPECT_EQ(rowOf(3), "1009 103 3 3 5") << "a new month";
    EXPECT_EQ(rowOf(0), "983 1 1 1 0");
    EXPECT_EQ(data().matchNumCP, 1);
    EXPECT_EQ(ann.saves().record.firstNum.count, 0);

    // A day score from before five in the morning is yesterday's, but still this month's.
    leave();
    const EpochSeconds dawn = ann.gm().platform.clock().fromCalendar({2026, 6, 15, 4, 59, 59});
    // The 7 points go onto the total and month that the first race left, 102 and 52, while the day
    // starts from 0 instead of 18.
    world.sql("UPDATE players SET dayscore = 18, modified = " + std::to_string(dawn) + " WHERE id = 1");
    settle();
    EXPECT_THAT(rowOf(1), EndsWith(" 109 59 7 6"));
}

TEST_F(SettlementTest, AMemberWritesNoRowButItsOwn) {
    outcome.roomMaster = 1;
    racer(2).record.cpuFlag = true;
    // With a leaver and a computer racer in the field, a room master would have rows of others to
    // write.
    racer(3).finTime = kLeftTime;
    settle();
    EXPECT_EQ(rowOf(0), "1059 7 7 7 1");
    for (int index = 1; index <= 3; ++index) EXPECT_EQ(rowOf(index), "1000 100 50 18 4");
    EXPECT_EQ(ann.saves().record.battleNum.count, 1);
    EXPECT_EQ(ann.saves().record.firstNum.count, 1);
}

TEST_F(SettlementTest, AmongPlayersTheRoomMasterAloneWritesTheLeaversPenalty) {
    racer(3).finTime = kLeftTime;
    // The list is built before the loop body changes outcome.roomMaster, so its second entry is
    // still Ann's id.
    for (const PlayerId roomMaster : {2, outcome.roomMaster}) {
        outcome.roomMaster = roomMaster;
        const auto plusses = [&] {
            return std::ranges::count(ann.look(), "image/ui/number/plus.png", &test::Drawn::name);
        };
        const auto before = plusses();
        settle();
        // The penalty takes 38 off the rating and leaves the scores and the race count alone.
        EXPECT_EQ(rowOf(3), roomMaster == 2 ? "1000 100 50 18 4" : "962 100 50 18 4");
        // Both the gold and the rating went up, and each gain is shown.
        EXPECT_EQ(plusses(), before + 2);
        leave();
    }
    EXPECT_EQ(ann.saves().record.battleNum.count, 2);
    EXPECT_EQ(ann.saves().record.firstNum.count, 2);
}

TEST_F(SettlementTest, TheSuccessorCountsComputerRacersAsWinnersAndPenalisesTheRoomMaster) {
    outcome.abort = true;
    outcome.roomMaster = 1;
    // Ann now has number 2, right behind the room master's 1, so in an aborted race she is the one
    // who writes for the others.
    std::swap(racer(0).number, racer(1).number);
    racer(3).record.cpuFlag = true;
    settle();
    EXPECT_EQ(rowOf(1), "962 100 50 18 4");
    EXPECT_EQ(rowOf(2), "1000 100 50 18 4");
    EXPECT_EQ(rowOf(3), "1059 107 57 25 5");
    EXPECT_EQ(rowOf(0), "1059 7 7 7 1") << "first, whatever happened";
}

TEST_F(SettlementTest, AComputerRacerInALowerPlaceLeavesTheWritesToNobody) {
    outcome.abort = true;
    outcome.roomMaster = 1;
    racer(3).record.cpuFlag = true;
    // The computer racer holds number 1, ahead of Ann's 2 and the room master's 3, so Ann does not
    // take over and writes just her own row.
    for (const auto& [index, number] : {std::pair{0, 2}, {1, 3}, {2, 4}, {3, 1}}) racer(index).number = number;
    settle();
    EXPECT_EQ(rowOf(0), "1059 7 7 7 1");
    for (int index = 1; index <= 3; ++index) EXPECT_EQ(rowOf(index), "1000 100 50 18 4");
}

TEST_F(SettlementTest, OnlyAFasterRaceReplacesTheBestTime) {
    std::vector<Millis> best;
    // Times are rounded to whole milliseconds: 51.0004 becomes 51000 ms and 49.9996 becomes 50000
    // ms, where cutting off would give 49999.
    for (const double seconds : {51.0004, 52.0, 49.9996}) {
        racer(0).finTime = seconds;
        settle();
        leave();
        best.push_back(ann.saves().time.at(1));
    }
    EXPECT_THAT(best, ElementsAre(51s, 51s, 50s));

    // A race cut short has no time.
    outcome.abort = true;
    outcome.roomMaster = 1;
    // 40 seconds would beat the stored 50, so an unchanged time shows that the aborted race did
    // not count.
    racer(0).finTime = 40;
    settle();
    EXPECT_EQ(ann.saves().time.at(1), 50s);
    // The column's name is the digit 1. Without the quotes SQL would select the number itself.
    EXPECT_EQ(world.sqlValue("SELECT \"1\" FROM recordtime WHERE id = " + std::to_string(racer(0).record.id)), "50000");
}

TEST_F(SettlementTest, AResultThatCannotBeSavedPaysAndCountsNothingAndSaysSoOnce) {
    // Whether or not an earlier save has already failed and been told: the race's loss is told in any case.
    for (const bool failedBefore : {false, true}) {
        SCOPED_TRACE(failedBefore ? "after another failed save" : "the first failed save");
        test::HeadlessUi& ui = ann.platform.ui();
        ann.platform.files().writesLeft = 0;
        if (failedBefore) {
            ASSERT_FALSE(ann.saves().save(Section::Option));
            ASSERT_EQ(ui.alerts.size(), 1U);
            ui.closeAlert();
        }
        data().limit = 18;
        const DataSection unchanged = data();
        settle();
        world.runFor(5s);  // The winner's point has been given, and taken back.
        std::vector<std::string> alerts;
        // Each alert is read before it is closed, until none is left, so a second message about
        // the same loss would show up in the list.
        for (; !ui.alerts.empty(); ui.closeAlert()) {
            alerts.push_back(ui.alerts.front().title + '/' + ui.alerts.front().message);
        }
        EXPECT_THAT(alerts, ElementsAre("Could not save/What this race earned could not be kept."));
        EXPECT_EQ(data(), unchanged);
        EXPECT_EQ(ann.saves().record.battleNum.count, 0);
        EXPECT_EQ(ann.saves().time.at(1), 0ms);
        EXPECT_EQ(rowOf(0), "1000 0 0 0 0") << "The server hears what the files hold";
        EXPECT_EQ(world.sqlValue("SELECT COUNT(*) FROM recordtime WHERE \"1\" > 0"), "0") << "Nor a best time it lost";
        leave();
        ann.platform.files().writesLeft.reset();
        // A save that works again lets the next pass begin with a device that can write.
        ASSERT_TRUE(ann.saves().save(Section::Option));
    }
}

TEST_F(SettlementTest, TheWinnersPointComesEvenAfterLeaving) {
    // Each pair is the time she stays and the time the point is due, the latter counted from
    // before settle().
    for (const auto& [stay, due] : {std::pair{500ms, 1000ms}, {2000ms, 4350ms}}) {
        data().limit = 5;
        const Millis from = world.clock.now();
        settle();
        world.runFor(stay);
        leave();
        ASSERT_TRUE(world.runUntil([&] { return data().limit == 6; }));
        EXPECT_NEAR((world.clock.now() - from).count(), due.count(), 34);
    }
}

TEST_F(SettlementTest, EntryPointsComeBackOnTheResultScreen) {
    settle();
    data().limit = 5;
    data().limRepTime = world.clock.deviceTime() - 720;
    // The updates are called directly and the clock stands still, so the winner's point, which
    // comes later, cannot mix in. Three calls must still add only one point.
    for (int frame = 0; frame < 3; ++frame) screen->resultUpdate();

    // A second SaveData reads the same files, which proves that the point was written and not just
    // held in memory.
    SaveData saved(ann.platform.files());
    saved.prepare();
    EXPECT_EQ(saved.data.limit, 6) << "the second is due in another second";
    EXPECT_TRUE(ann.shows("image/ui/number/6.png"));
}

TEST_F(SettlementTest, AnOwnRowThatCannotBeWrittenLeadsToTheTitleScreen) {
    ann.platform.http().server = nullptr;
    settle();
    // The new rating stays in Ann's own data even though the server never received it.
    EXPECT_EQ(data().rate, 1059);
    EXPECT_EQ(ann.platform.ui().alerts.at(0).message, "タイトルへ戻ります");
    ann.platform.ui().closeAlert();
    EXPECT_TRUE(world.runUntilOn(ann, ScreenId::Top));
}

}  // namespace
}  // namespace dashlings::race
