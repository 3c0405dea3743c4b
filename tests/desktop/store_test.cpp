#include <gmock/gmock.h>

#include "desktop/services/stand_in_store.h"
#include "support/headless_device.h"

namespace dashlings::desktop {
namespace {

using enum Transaction::State;

constexpr char kGold[] = "example.dashlings.012_gold00500";
// Positions of the sheet's buttons, as closeAlert takes them.
constexpr int kBuy = 0;
constexpr int kCancel = 1;

struct StoreTest : testing::Test {
    StoreTest() { startRun(); }

    void startRun() {
        // Cleared first, so that the list holds only what this run delivers.
        delivered.clear();
        store.emplace(device.platform.deviceInfo, device.platform.files(), device.platform.ui());
        store->init(owner.bind([this](const Transaction& transaction) { delivered.push_back(transaction); }));
        store->poll();
    }
    void purchase(int button) {
        store->purchase(kGold);
        device.platform.ui().closeAlert(button);
        store->poll();
    }

    test::SteppedClock clock;
    test::HeadlessDevice device{clock};
    Owner owner{device.engine};
    std::optional<StandInStore> store;
    std::vector<Transaction> delivered;
};

TEST_F(StoreTest, TheSheetNamesTheProductAndSaysThatItIsFree) {
    store->purchase(kGold);
    const Alert& sheet = device.platform.ui().alerts.at(0);
    EXPECT_EQ(sheet.title, "500 gold");
    EXPECT_THAT(sheet.message, testing::HasSubstr("No money is charged"));
    EXPECT_EQ(sheet.buttons.at(kBuy), "Buy");
}

TEST_F(StoreTest, APurchaseComesAgainAtEachStartUntilItIsFinished) {
    purchase(kBuy);
    // Buying the same product twice gives two transactions, told apart by their identifiers.
    // Finishing the first must leave the second alone.
    purchase(kBuy);
    ASSERT_EQ(delivered.size(), 2u);
    const Transaction left = delivered[1];
    store->finishTransaction(delivered[0]);

    // Two starts show that delivering a purchase again does not finish it.
    for (int run = 0; run < 2; ++run) {
        startRun();
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].state, Purchased);
        EXPECT_EQ(delivered[0].identifier, left.identifier);
        EXPECT_EQ(delivered[0].productIdentifier, kGold);
    }
    store->finishTransaction(left);
    startRun();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(StoreTest, ACancelledOrUnrecordedPurchaseIsAnsweredAndLeavesNothing) {
    purchase(kCancel);
    // With no writes left the purchase cannot be recorded, so it is answered as Failed. The reset
    // lifts the limit for the next one.
    device.platform.files().writesLeft = 0;
    purchase(kBuy);
    device.platform.files().writesLeft.reset();
    purchase(kBuy);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].state, Cancelled);
    EXPECT_EQ(delivered[1].state, Failed);

    // Finishing the one good purchase means that anything delivered at the next start would come
    // from the cancelled or the failed one.
    store->finishTransaction(delivered[2]);
    startRun();
    EXPECT_TRUE(delivered.empty());
}

}  // namespace
}  // namespace dashlings::desktop
