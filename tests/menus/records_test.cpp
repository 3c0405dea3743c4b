/*
 * Drives the records page as a player does: the first tap on a ready row marks it and a second on
 * the same row collects its reward. Tests set up a save whose counts meet chosen records, open the
 * page from the home screen and compare the badge, the pictures and texts in the rows, and what
 * was stored. Ready records stand at the top, so collecting the first row brings the next one up
 * to the same place. An open popup must be closed with OK before another row can be tapped.
 */
#include "home_fixture.h"

namespace dashlings::test {
namespace {

// The rows are 58 units apart. Tests use the difference between these two points as the pitch of
// the list.
constexpr Vec2 kFirstRow{150, 96};
constexpr Vec2 kSecondRow{150, 154};
constexpr char kMark[] = "image/shop/get.png";

class RecordsPage : public HomeTest {
protected:
    /// Five races today, and ten in all.
    void openWithTwoRewards() {
        openHome([this](Sections& saves) {
            // Five races meet the daily record, worth 30 gold. The ten in all meet "Finish 10
            // races.", which opens stage 6.
            saves.record = {.vsTime = world.clock.deviceTime(), .battleNum = {5}};
            saves.data.matchNumCP = 10;
        });
        tap(kRecords);
    }
    std::string badge() { return digitsIn({440, 20, 480, 60}); }
    // Drags far beyond the length of the list, which stops at its end.
    void scrollToEnd() { drag({150, 250}, {150, -2000}); }
};

TEST_F(RecordsPage, TwoTapsCollectAndThePopupHoldsEverythingElse) {
    openWithTwoRewards();
    EXPECT_EQ(badge(), "2");
    EXPECT_EQ(countOf("image/record/present.png"), 2) << "a gift on each row that is ready";
    EXPECT_FALSE(shows(kMatch) || shows(kShop) || shows(kLeft));
    tapTwice(kFirstRow);
    EXPECT_TRUE(shows("You got 30 gold."));
    // The display counts up and has reached 3, while the 30 gold are already saved.
    EXPECT_EQ(goldShown(), "3");
    // With the popup open, neither these taps nor the home button may act, so the gold stays at 30
    // and is not paid twice.
    tapTwice(kFirstRow);
    tap(kHome);
    EXPECT_EQ(stored().data.money, 30);
    EXPECT_EQ(stored().record.battleNum.state, RewardState::Collected);

    tap("OK");
    EXPECT_EQ(badge(), "1");
    // The collected row is gone, and the stage's record has moved up into the first row.
    tapTwice(kFirstRow);
    tap("OK");
    EXPECT_TRUE(stored().stage.contains(6));
    EXPECT_EQ(badge(), "");
    EXPECT_TRUE(shows("image/record/present_g.png"));
    tap(kRecords);
    EXPECT_TRUE(shows(kMatch) && shows(kShop) && shows(kLeft));
}

TEST_F(RecordsPage, AStageThatCannotBeSavedStaysLockedAndItsRewardReady) {
    openWithTwoRewards();
    tapTwice(kFirstRow);
    tap("OK");
    // Set after the first reward is saved, so only the stage meets the failure. It must be taken
    // back in memory too, or the game would offer a stage that a restart loses.
    device->platform.files().writesLeft = 0;
    tapTwice(kFirstRow);
    EXPECT_EQ(answerAlert(), "Could not save: Your last change could not be kept.");
    EXPECT_FALSE(saves().stage.contains(6));
    EXPECT_EQ(badge(), "1");
    EXPECT_EQ(countOf("image/record/present.png"), 1);
}

TEST_F(RecordsPage, AnotherRowOrADragDoesNotConfirm) {
    openWithTwoRewards();
    const auto markY = [&] { return device->find(kMark).value().box.centre().y; };
    tap(kFirstRow);
    const float firstMark = markY();
    tap(kSecondRow);
    EXPECT_NEAR(markY() - firstMark, kSecondRow.y - kFirstRow.y, 5) << "the mark moves to the row tapped";
    // The last tap was on the other row, so this one marks the first row again instead of
    // confirming it.
    tap(kFirstRow);
    EXPECT_EQ(countOf(kMark), 1);
    // The row is marked at this point, so a drag that was taken for a tap would collect the 30
    // gold.
    drag(kFirstRow, kFirstRow + Vec2{0, 5});
    drag(kFirstRow, {437, 60});  // Ends on the records button.
    tap(kGold);
    EXPECT_TRUE(shows(kRecordsPage));
    // Nearest to the third row, centred at 212, which is not ready. Tapping it removes the mark.
    tap(Vec2{150, 230});
    EXPECT_FALSE(shows(kMark));
    EXPECT_EQ(saves().data.money, 0);
}

TEST_F(RecordsPage, PastRecordsAreAppendedOnce) {
    // Stages 3 and 6 are the rewards for a purchase and for ten races, so those two records are
    // past. Stages 1 and 2 are open from the start and have no record.
    openHome([](Sections& saves) { saves.stage = {1, 2, 3, 6}; });
    tap(kRecords);
    const auto thumb = [&] { return device->find("image/record/scroll_bar.png").value().box; };
    EXPECT_TRUE(shows("image/record/scroll_base.png"));
    const Rect atTop = thumb();
    scrollToEnd();
    EXPECT_GT(thumb().top, atTop.top) << "the scroll bar follows the list";
    EXPECT_FALSE(shows("Finish 5 races in a day."));
    // The second tap must not append the past records again. The exact list below would show
    // duplicates.
    tapTwice("image/record/record_add.png");
    scrollToEnd();
    EXPECT_THAT(textsIn({0, 50, 290, 270}), ElementsAre("Finish 10 races.", "Buy gold or recovery tickets."));
}

TEST_F(RecordsPage, EachRowCountsItsProgressAndShowsItsReward) {
    openHome([this](Sections& saves) {
        saves.record = {.vsTime = world.clock.deviceTime(), .battleNum = {3}, .firstNum = {1}};
        saves.data.matchNumPL = 5;
        saves.data.matchNumCP = 4;
        saves.data.rate = 1234;
    });
    tap(kRecords);
    const struct {
        // The daily rows show the count with its goal, the others the count alone. The 9 is the
        // sum of 5 and 4 races. An empty gold text skips the check of the reward.
        const char* label;
        const char* progress;
        const char* gold;
    } rows[] = {{"Finish 5 races in a day.", "3/5", "30"},
                {"Win 10 races in a day.", "1/10", "100"},
                {"Finish 50 races.", "9", "200"},
                {"Reach the rate 1500.", "1234", ""}};  // Its reward is below the window.
    for (float y = kFirstRow.y; const auto& row : rows) {
        EXPECT_THAT(textsIn({0, y - 20, 200, y + 20}), ElementsAre(row.label));
        // Progress stands in the upper right of a row and the reward in the lower right, so the
        // two areas must not overlap.
        EXPECT_EQ(digitsIn({200, y - 20, 290, y + 3}), row.progress) << row.label;
        if (*row.gold) {
            EXPECT_EQ(digitsIn({200, y + 5, 290, y + 30}), row.gold) << row.label;
        }
        y += kSecondRow.y - kFirstRow.y;
    }
    EXPECT_EQ(countOf("image/record/m_gold.png"), 3);
    EXPECT_FALSE(shows("image/record/m_map.png"));
    scrollToEnd();
    EXPECT_TRUE(shows("image/record/m_map.png")) << "a stage is its own reward";
}

TEST_F(RecordsPage, TheDayTurnsByTheServersClock) {
    world.serverLead = 17 * 3600;  // Noon here is five in the morning there.
    // The races are dated by the device's clock, and the server is already in the next day. The
    // daily record lapses and the ten races in all remain, so the badge falls from 2 to 1.
    openWithTwoRewards();
    EXPECT_EQ(badge(), "1");
}

}  // namespace
}  // namespace dashlings::test
