/*
 * Drives the shop window on the home screen: choosing and buying items, turning pages, switching
 * tabs and paying for gold. Each test starts from a prepared save and reads the result from the
 * pictures shown, the sounds and the stored save. The first tap on a locked item selects it and a
 * second on the same item buys it, while an item already bought is put on with one tap. Paying
 * leaves a state behind that must end as soon as the gold page is left.
 */
#include "home_fixture.h"

namespace dashlings::test {
namespace {

constexpr char kWindow[] = "image/shop/window.png";
constexpr char kLock[] = "image/shop/lock.png";
constexpr char kNextPage[] = "image/shop/item_next.png";

class Shop : public HomeTest {
protected:
    std::string page() { return digitsIn({230, 235, 280, 255}); }
    // The mark is drawn over the item's picture with the same box. Both pictures must be on show,
    // as the results of find are used without a check.
    bool isMarkedWorn(const char* item) { return device->find("image/shop/e.png")->box == device->find(item)->box; }
    Activity activity() { return device->gm().data.state; }
    /// The price on the plate beneath an item's picture.
    std::string priceOf(const char* item) {
        // The plate hangs half over the lower edge, so the area is the item's box moved down by
        // half its height: a box from 100 to 140 is read from 120 to 160.
        const Rect box = device->find(item)->box;
        return digitsIn({box.left, box.top + box.height() / 2, box.right, box.bottom + box.height() / 2});
    }
};

TEST_F(Shop, AnItemIsBoughtForAKindAndWornByOneCharacter) {
    constexpr char kItem[] = "image/shop/egg/3.png";
    openHome([](Sections& saves) {
        saves.data.money = 350;
        saves.player.chara(2).level = 1;
    });
    tap(kShop);
    EXPECT_FALSE(shows(kMatch) || shows("image/menu/bt_match_n.png")) << "the shop stands where it was";
    // A page holds six items, and the first is free and owned.
    EXPECT_EQ(countOf(kLock), 5);
    tap("image/shop/egg/2.png");
    EXPECT_EQ(priceOf(kItem), "300");
    // Item 2 was selected before, so the first of these taps moves the selection and the second
    // buys. The sounds show that item 2 was not bought.
    tapTwice(kItem);
    EXPECT_THAT(heard(), ElementsAre("sound/click.wav", "sound/buyq.wav", "sound/buyq.wav", "sound/itembuy.wav"));
    EXPECT_TRUE(isMarkedWorn(kItem) && shows("image/player/clothe3/egg1/run.png"));
    EXPECT_EQ(stored().data.money, 50);
    EXPECT_EQ(stored().player.chara(1).equ.clothes, 3);
    EXPECT_EQ(priceOf(kItem), "0") << "what is bought has no price";

    tap(kRight);
    // Item 3 is now owned for the whole kind, which leaves four locks, though this character still
    // wears item 1.
    EXPECT_EQ(countOf(kLock), 4);
    EXPECT_TRUE(isMarkedWorn("image/shop/egg/1.png"));
    tap(kItem);
    EXPECT_TRUE(shows("image/player/clothe3/egg2/run.png")) << "the character beside the shop wears it at once";
    tap(kHome);
    EXPECT_EQ(stored().player.chara(2).equ.clothes, 3);
    // Wearing the item on a second character costs nothing more.
    EXPECT_EQ(stored().data.money, 50);
}

TEST_F(Shop, EachTabKeepsItsPageUntilTheShopCloses) {
    openHome([](Sections& saves) {
        saves.data.money = 9000;
        saves.player.charaNum = 4;
    });
    tap(kShop);
    // A stroke of 160 units to the left turns the page forward.
    drag({233, 83}, {73, 83});
    EXPECT_EQ(page(), "2/2");
    // The two of the eight clothes that do not fit on the first page.
    EXPECT_EQ(countOf(kLock), 2);
    EXPECT_FALSE(shows(kNextPage));

    heard();
    tap("image/shop/shoes.png");
    EXPECT_THAT(heard(), ElementsAre("sound/click.wav"));
    EXPECT_EQ(page(), "1/2");
    tap(kNextPage);
    EXPECT_EQ(page(), "2/2");
    tap("image/shop/item_prev.png");
    EXPECT_EQ(page(), "1/2");
    tap(kNextPage);
    // The last shoes cost 9000, exactly the gold at hand, so a price equal to the purse can still
    // be paid.
    tapTwice("image/shop/pshoes/7.png");
    EXPECT_TRUE(shows("image/player/shoesp7/run.png"));
    EXPECT_EQ(goldShown(), "0");
    tap("image/shop/cloth.png");
    EXPECT_EQ(page(), "2/2");
    tap(kShop);
    // Closing and opening again resets the page, where switching tabs did not.
    tap(kShop);
    EXPECT_EQ(page(), "1/2");

    tap(kRight);
    EXPECT_FALSE(shows(kWindow));
}

TEST_F(Shop, OnlyTheGoldTabSurvivesALeaveToPay) {
    openWithGold(0);
    tap(kShop);
    tap("image/shop/egg/2.png");
    // Answering the lack of gold leads straight to the gold page.
    EXPECT_EQ(answerAlert(), kNoGold);
    EXPECT_EQ(activity(), Activity::GoldPage);
    for (const char* wayOut : {"image/shop/cloth.png", kHome, kRecords, kRight, "image/menu/bt_rank.png"}) {
        // A new device for each way out, so that no state is left from the one before.
        openHome();
        tap(kGold);
        EXPECT_EQ(activity(), Activity::GoldPage);
        tap(wayOut);
        world.runFor(1s);
        EXPECT_EQ(activity(), Activity::Menus) << wayOut;
    }
}

TEST_F(Shop, BoughtGoldIsCountedUpAndMeetsARecord) {
    openWithGold(0);
    tap(kGold);
    tap(kGoldPack);
    EXPECT_TRUE(world.runUntil([&] { return goldShown() != "0"; }));
    // The display starts with a step of 150, a twentieth of the 3000 bought, and needs some
    // seconds to reach the full sum.
    EXPECT_EQ(goldShown(), "150");
    EXPECT_EQ(answerAlert(), "Purchase Completed: You bought 3000 gold.");
    world.runFor(4s);
    EXPECT_EQ(goldShown(), "3000");
    tap(kGold);
    EXPECT_FALSE(shows(kWindow));
    // The purchase meets the goal "Buy gold or recovery tickets.", and the home screen shows it
    // once the shop is closed.
    EXPECT_TRUE(shows("image/record/rec1.png"));
}

TEST_F(Shop, PricesGoByPlatformAndThenLanguage) {
    const std::pair<Device, const char*> cases[] = {{{DeviceKind::Android, "en"}, "|99|450|2,000|99|400|1,000"},
                                                    {{DeviceKind::Ios, "ja"}, "|85|450|2,000|85|400|1,000"},
                                                    {{DeviceKind::Ios, "en"}, "0.99$4.99$22.99$0.99$3.99$11.99$"}};
    for (const auto& [info, labels] : cases) {
        // Must be set before openHome, which makes the new device.
        deviceInfo = info;
        openHome();
        tap(kGold);
        // The six labels are read as one string, in the order of the packs.
        EXPECT_EQ(digitsIn({0, 50, 290, 260}), labels);
    }
}

}  // namespace
}  // namespace dashlings::test
