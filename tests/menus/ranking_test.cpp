/*
 * Checks the ranking screen against rows written straight into the server's players table. The
 * fixture empties that table first, so the expected ranks follow from the rivals a test adds and
 * from Ann, the player. Rivals are added before the screen opens, and the texts are then read by
 * area: the list, its column of ranks and the player's own row beneath. Tab 1 ranks by rate, and
 * tabs 2 to 4 by total, monthly and daily score.
 */
#include <fmt/core.h>

#include "menu_fixture.h"

namespace dashlings::test {
namespace {

using ::testing::UnorderedElementsAre;

// The left 40 units of kList, narrow enough to catch the rank numbers without the names and values
// beside them.
constexpr Rect kRanks{250, 50, 290, 248};
constexpr Rect kList{250, 50, 480, 248};
constexpr Rect kOwnRow{250, 250, 480, 270};

class Ranking : public MenuTest {
protected:
    Ranking() { world.sql("DELETE FROM players"); }

    // Rivals are named r1, r2 and so on in the order added. One score fills the total, month and
    // day columns, so a rival's place in a period depends on `savedAgo` alone.
    void addRival(int rate, int score = 0, EpochSeconds savedAgo = 0, int del = 0) {
        world.sql(
            fmt::format("INSERT INTO players (name, rate, allscore, monthscore, dayscore, modified, del) "
                        "VALUES ('r{0}', {1}, {2}, {2}, {2}, {3}, {4})",
                        ++rivals_, rate, score, world.clock.deviceTime() - savedAgo, del));
    }
    void showTab(int tab) { tap(fmt::format("image/ranking/tab{}.png", tab)); }
    bool playsMusic() {
        return std::ranges::count(device->platform.audio().channels, "sound/ranking_bgm.wav",
                                  &HeadlessAudio::ChannelState::path) > 0;
    }
    // The extra frames give the list time to move and a further page time to arrive before the
    // texts are read.
    void scrollDown() {
        drag({350, 240}, {350, 60});
        world.runFrames(3);
    }

private:
    int rivals_ = 0;
};

// Nineteen listed rivals and Ann make twenty rows, two pages of ten. The two rates of 2040 are
// rows 10 and 11, so their shared rank must carry over from one page to the next.
TEST_F(Ranking, EqualValuesShareARankAcrossPages) {
    for (const int rate : {90, 80, 80, 70, 65, 60, 55, 50, 45, 40, 40, 30}) addRival(2000 + rate);
    for (int i = 0; i < 7; ++i) addRival(2000 - i);
    // Deleted, with the highest rate: if it were counted, the ranks below would shift by one.
    addRival(9999, 0, 0, 1);
    returningPlayer();
    open(ScreenId::Rank);
    EXPECT_THAT(textsIn(kRanks), ElementsAre("1", "2", "2", "4", "5", "6", "7", "8", "9"));
    EXPECT_THAT(textsIn(kOwnRow), UnorderedElementsAre("20", "Ann", "1000"));

    scrollDown();
    EXPECT_THAT(textsIn(kRanks), ::testing::IsSupersetOf({"9", "10", "10"}));
    for (int i = 0; i < 4; ++i) scrollDown();
    EXPECT_EQ(textsIn(kRanks).back(), "20");
    EXPECT_EQ(requestsWith("rate DESC"), 4);  // The own rank, two full pages, and the empty one that ends them.

    showTab(2);
    EXPECT_THAT(textsIn(kList), ElementsAre("NoData"));
    // Back on the first tab the list still stands at its end, where the drags left it.
    showTab(1);
    EXPECT_EQ(textsIn(kRanks).back(), "20");
}

TEST_F(Ranking, ScoresCountWithinTheirPeriod) {
    constexpr EpochSeconds kHour = 3600;
    // The ages straddle the period limits: the day began between 8 and 6 hours ago, and the month
    // between 15 days and 12 hours ago. So r1 counts everywhere, r2 for the month and the total,
    // and r3 for the total alone.
    addRival(1000, 10, 6 * kHour);
    addRival(1000, 20, 8 * kHour);
    addRival(1000, 30, 15 * 24 * kHour);
    const EpochSeconds lastNight = world.clock.deviceTime() - 12 * kHour;
    returningPlayer(
        [&](Sections& saves) { saves.data = {.allscore = 25, .monthscore = 15, .dayscore = 5, .sctime = lastNight}; });
    // The server's row gets the same time as the save's sctime, so both date Ann's scores to last
    // night. Her 5 points of that day then show as 0, without a rank.
    world.sql(fmt::format("UPDATE players SET modified = {} WHERE name = 'Ann'", lastNight));
    open(ScreenId::Rank);

    showTab(2);
    EXPECT_THAT(textsIn(kList), ElementsAre("1", "r3", "30", "2", "Ann", "25", "3", "r2", "20", "4", "r1", "10"));
    showTab(3);
    // Three rows do not fill the list, so a drag must leave them in view.
    scrollDown();
    EXPECT_THAT(textsIn(kList), ElementsAre("1", "r2", "20", "2", "Ann", "15", "3", "r1", "10"));
    EXPECT_THAT(textsIn(kOwnRow), UnorderedElementsAre("2", "Ann", "15"));
    showTab(4);
    EXPECT_TRUE(shows("Daily ranking"));
    EXPECT_THAT(textsIn(kList), ElementsAre("1", "r1", "10"));
    EXPECT_THAT(textsIn(kOwnRow), UnorderedElementsAre("－", "Ann", "0"));
    EXPECT_EQ(saves().data.dayscore, 5) << "showing a tab changes nothing that is saved";
}

TEST_F(Ranking, ADeletedPlayerIsNeitherListedNorCountedAboveAnyone) {
    addRival(2000, 20);
    // Would be first by rate and by score. Ann stays second behind r1 on each tab, not third.
    addRival(9000, 40, 0, 1);
    returningPlayer([&](Sections& saves) {
        saves.data = {.allscore = 5, .monthscore = 5, .dayscore = 5, .sctime = world.clock.deviceTime()};
    });
    world.sql(fmt::format("UPDATE players SET modified = {} WHERE name = 'Ann'", world.clock.deviceTime()));
    open(ScreenId::Rank);
    EXPECT_THAT(textsIn(kOwnRow), UnorderedElementsAre("2", "Ann", "1000"));
    for (const int tab : {2, 3, 4}) {
        showTab(tab);
        EXPECT_THAT(textsIn(kList), ElementsAre("1", "r1", "20", "2", "Ann", "5")) << tab;
        EXPECT_THAT(textsIn(kOwnRow), UnorderedElementsAre("2", "Ann", "5")) << tab;
    }
}

// Ann is the sole row and was saved just now, so she falls within each period. Having no points
// must still give a dash and not rank 1.
TEST_F(Ranking, APlayerWithoutAScoreIsNotFirstOfNobody) {
    returningPlayer();
    world.sql(fmt::format("UPDATE players SET modified = {}", world.clock.deviceTime()));
    open(ScreenId::Rank);
    for (const int tab : {2, 3, 4}) {
        showTab(tab);
        EXPECT_THAT(textsIn(kOwnRow), UnorderedElementsAre("－", "Ann", "0")) << tab;
    }
}

TEST_F(Ranking, ThePlayersCardShowsItsRateAndRacesAndATabClicks) {
    returningPlayer([](Sections& saves) { saves.data = {.rate = 1234, .matchNumPL = 3, .matchNumCP = 4}; });
    open(ScreenId::Rank);
    // The card adds up both kinds of races: 3 + 4 = 7.
    EXPECT_THAT(textsIn({0, 30, 200, 120}), ElementsAre("Ann", "Rate", "1234", "Battle", "7"));
    // Drops the sounds made so far, so that the two clicks below belong to the tab and the home
    // button.
    heard();
    showTab(2);
    tap("image/ranking/gohome.png");
    EXPECT_THAT(heard(), ElementsAre("sound/click.wav", "sound/click.wav"));
}

TEST_F(Ranking, IsSilentAfterTheHomeScreensSwitchWhichIsSavedOnLeaving) {
    openHome();
    tap("image/menu/menu_se.png");
    // The switch takes effect at once, but the stored option changes only when the home screen is
    // left.
    EXPECT_TRUE(stored().option.se_flg);
    tap("image/menu/bt_rank.png");
    expectToReach(ScreenId::Rank);
    EXPECT_THAT(heard(), IsEmpty());
    EXPECT_EQ(stored().option, (OptionSection{false, false}));
}

TEST_F(Ranking, AFailedListLeadsToTheTitleEvenAfterLeaving) {
    returningPlayer();
    open(ScreenId::Home);
    device->platform.http().server = {};
    // Keeps the failing request under way long enough to enter the ranking and leave it again. The
    // error then arrives on the home screen and must still lead to the title.
    device->platform.http().latency = 3s;
    tap("image/menu/bt_rank.png");
    expectToReach(ScreenId::Rank);
    EXPECT_TRUE(playsMusic());
    tap("image/ranking/gohome.png");
    expectToReach(ScreenId::Home);
    EXPECT_FALSE(playsMusic());
    world.runFor(3s);
    EXPECT_EQ(answerAlert(), "error: network error");
    expectToReach(ScreenId::Top);
}

}  // namespace
}  // namespace dashlings::test
