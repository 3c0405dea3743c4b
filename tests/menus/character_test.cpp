/*
 * Drives the character part of the home screen through taps and checks what is drawn, heard and
 * saved: browsing, level bars, buying a character and raising levels. Tests open the screen on an
 * edited save, tap images or points, then look at the running game through saves() or at what
 * reached its files through stored(). Spending gold takes two taps, and moving to another
 * character in between drops the first.
 */
#include "home_fixture.h"

namespace dashlings::test {
namespace {

constexpr char kLevelUp[] = "image/menu/lvup.png";
constexpr char kBuy[] = "image/menu/cbuy.png";
constexpr char kOk[] = "image/menu/lvupok.png";

class Characters : public HomeTest {
protected:
    // Reads the price from the digit images drawn in this area, so it gives "---" once level 50
    // leaves nothing to buy.
    std::string costShown() { return digitsIn({210, 185, 295, 215}); }
};

TEST_F(Characters, BrowsingWrapsAndLocksWhatIsNotOwned) {
    // The save names slot 3, yet the page opens on egg1, and the last check expects 1 in its
    // place.
    openHome([](Sections& saves) { saves.player.charaNum = 3; });
    EXPECT_TRUE(shows("image/player/egg1/run.png"));
    tap(kLeft);
    EXPECT_TRUE(shows("image/player/pantsu3/mada.png"));
    EXPECT_EQ(costShown(), "6000");
    tap("image/menu/custom_n.png");
    tap("image/menu/bt_match_n.png");
    // The one click comes from the left arrow, as opening the screen has emptied the sound list.
    // The two locked buttons add none.
    EXPECT_THAT(heard(), ElementsAre("sound/click.wav"));
    tap(kRight);
    EXPECT_EQ(saves().player.charaNum, 1);
    EXPECT_TRUE(shows(kMatch) && shows(kShop));
}

TEST_F(Characters, EachStandsOnThePedestal) {
    openHome();
    for (int turn = 0; turn < kCharaSlots; ++turn) {
        const Rect pedestal = device->find("image/ui/select_stage.png").value().box;
        float feet = 0;
        for (const Drawn& drawn : device->look()) {
            // Y grows downwards, so the largest bottom edge is the lowest point of the figure. If
            // no player image is drawn, feet stays 0.
            if (drawn.name.starts_with("image/player/")) feet = std::max(feet, drawn.box.bottom);
        }
        EXPECT_GT(feet, pedestal.top) << turn;
        EXPECT_LT(feet, pedestal.centre().y) << "on its top, not in it: " << turn;
        tap(kRight);
    }
}

TEST_F(Characters, TheBarsShowWhatLevelsGaveAndWhatTheNextWouldGive) {
    openHome([](Sections& saves) { saves.player.chara(1).level = 10; });
    EXPECT_EQ(countOf("image/menu/bar_normal.png"), 4) << "speed, acceleration, jump and attack";
    EXPECT_EQ(countOf("image/menu/bar_bonus.png"), 1) << "egg1's levels raise its top speed alone";
    EXPECT_EQ(countOf("image/menu/bar_lvup.png"), 0);

    tap(kRight);
    EXPECT_FALSE(shows("image/player/egg1/run.png")) << "one character on the pedestal at a time";
    EXPECT_EQ(countOf("image/menu/bar_normal.png"), 0);
    // A character not yet owned has no normal bars. Its four starting values and the gain from
    // level 1 are all drawn as a preview, which makes five.
    EXPECT_EQ(countOf("image/menu/bar_lvup.png"), 4 + 1) << "what it has, and what its first level adds";
}

TEST_F(Characters, BuyingTakesTwoTapsInOnePlace) {
    openWithGold(500);
    tap(kRight);
    tap(kBuy);
    EXPECT_TRUE(shows(kOk));
    // The first tap was on the buy button, so this one is not its second: it withdraws the
    // confirmation and counts as a first tap on the figure. The next tap there buys.
    tap(kFigure);
    EXPECT_FALSE(shows(kOk));
    EXPECT_EQ(goldShown(), "500");
    tap(kFigure);
    EXPECT_EQ(goldShown(), "0");
    EXPECT_EQ(stored().data.money, 0);
    EXPECT_EQ(stored().player.chara(2).level, 1);
    EXPECT_TRUE(shows("image/player/egg2/run.png") && shows(kMatch) && shows(kShop) && shows(kLevelUp));
}

TEST_F(Characters, LevelsRiseToFiftyAndAChangeForgetsTheFirstTap) {
    openHome([](Sections& saves) {
        saves.data.money = 2000;
        saves.player.chara(1).level = 48;
    });
    tap(kLevelUp);
    EXPECT_TRUE(shows("image/menu/bar_lvup.png"));
    tap(kRight);
    tap(kLeft);
    tap(kLevelUp);
    // Had the tap before the change still counted, the last one would have bought level 49 and the
    // price would now be 980.
    EXPECT_EQ(costShown(), "960");
    tap(kLevelUp);
    tapTwice(kLevelUp);
    EXPECT_EQ(costShown(), "---");
    EXPECT_FALSE(shows(kLevelUp) || shows(kBuy));
    EXPECT_EQ(stored().player.chara(1).level, 50);
    // The price here is 20 times the current level: 48 * 20 = 960, then 49 * 20 = 980.
    EXPECT_EQ(stored().data.money, 2000 - 960 - 980);
}

TEST_F(Characters, WhatCannotBeSavedIsNotDoneAndIsToldOnce) {
    openHome([](Sections& saves) {
        saves.data.money = 2000;
        saves.player.chara(1).level = 48;
    });
    // A reference into this device's files, so setting it to 0 makes writes fail from here on, and
    // reset() lifts the limit again.
    std::optional<int>& writesLeft = device->platform.files().writesLeft;
    writesLeft = 0;
    tapTwice(kLevelUp);
    EXPECT_EQ(answerAlert(), "Could not save: Your last change could not be kept.");
    tap(kRight);
    tapTwice(kBuy);
    EXPECT_EQ(answerAlert(), "") << "Told once";
    EXPECT_TRUE(shows("image/player/egg2/mada.png"));
    tap(kLeft);
    // The running game must have gone back to the old values as well, or screen and files would
    // disagree.
    EXPECT_EQ(saves().player.chara(1).level, 48);
    EXPECT_EQ(saves().data.money, 2000);
    EXPECT_EQ(goldShown(), "2000");
    EXPECT_THAT(heard(), ::testing::Not(::testing::Contains("sound/lvup.wav")));

    writesLeft.reset();
    tapTwice(kLevelUp);
    EXPECT_EQ(stored().player.chara(1).level, 49);
    EXPECT_EQ(stored().data.money, 2000 - 960);
}

TEST_F(Characters, TooLittleGoldLeadsToThePurchasePage) {
    // One gold short of the 20 that the first level-up costs, so the very first tap is refused and
    // no confirmation appears.
    openWithGold(19);
    tap(kLevelUp);
    EXPECT_FALSE(shows(kOk));
    EXPECT_EQ(answerAlert(), kNoGold);
    EXPECT_TRUE(shows(kGoldPack) && shows("image/shop/money_s.png"));

    tap(kRight);
    tap(kBuy);
    EXPECT_EQ(answerAlert(), kNoGold);
    // The shop button is locked while an unowned character is shown, so here the packs come with a
    // close button.
    EXPECT_TRUE(shows(kGoldPack) && shows("image/menu/close.png"));
    EXPECT_EQ(device->gm().data.state, Activity::Menus);
}

TEST_F(Characters, BuyingBesideTheMoneyWindowWakesNothingUnderIt) {
    openWithGold(600);
    tap(kRight);
    tap(kGold);
    tapTwice(kFigure);
    // The purchase has gone through, but the buttons it unlocks must stay hidden while the money
    // window is open. They appear once it is closed.
    EXPECT_FALSE(shows(kLevelUp));
    tap(Vec2{113, 81});  // On the hidden match button, between two products.
    world.runFor(1s);
    EXPECT_TRUE(device->isOn(ScreenId::Home));
    tap("image/menu/close.png");
    EXPECT_TRUE(shows(kMatch) && shows(kLevelUp));
}

}  // namespace
}  // namespace dashlings::test
