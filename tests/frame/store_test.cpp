/*
 * Sells packs through a headless store and follows the credit into the saves, the files and the
 * server's row. A test either presses a button with `buy` or puts transactions into
 * `store.pending`, then runs frames and reads the alerts, the saves and `store.finished`. The
 * later tests break files or limit writes, then deliver the same transaction again. A purchase
 * must be credited once, and is finished with the store only when its credit has been written
 * down.
 */
#include <gmock/gmock.h>

#include "support/test_world.h"

namespace dashlings::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using State = Transaction::State;

class StoreTest : public ::testing::Test {
protected:
    std::string productId(const char* suffix) { return world.settings.productIdPrefix + suffix; }

    void tap() {
        device.tap({5, 5});
        world.runFrames(3);
    }

    /// The button has gone by the time the store answers.
    void buy(int index) { buy(device, index); }
    // Opens Home if the buyer has no game yet. The touch goes straight to the display at a point
    // inside the 10 by 10 button, and the button is removed before any frame runs, so the answer
    // must not need it.
    void buy(GameDevice& buyer, int index) {
        if (!buyer.game) world.open(buyer, ScreenId::Home);
        const DisplayObject button = buyer.gm().camera.newRectangle({0, 0, 10, 10}, kWhite);
        buyer.gm().purchases.buyAct(button, index);
        buyer.engine.display().touch({TouchPhase::Ended, {5, 5}});
        button.remove();
        world.runFrames(3);
    }

    /// Closes every alert.
    std::vector<std::string> alerts() {
        std::vector<std::string> texts;
        // Closing takes the alert off the list, so a second call returns just what came up since.
        // Title and message are joined by a slash.
        for (HeadlessUi& ui = device.platform.ui(); !ui.alerts.empty(); ui.closeAlert()) {
            texts.push_back(ui.alerts.front().title + '/' + ui.alerts.front().message);
        }
        return texts;
    }

    TestWorld world;
    // Ann starts with 7 money, which is part of the sums below: 507 is 7 and one pack of 500.
    GameDevice& device = world.addPlayer("Ann", [](Sections& saves) { saves.data.money = 7; });
    HeadlessStore& store = device.platform.store();
    HeadlessFiles::Folder& documents = device.platform.files().documents;
};

TEST_F(StoreTest, GoldIsCreditedEachTimeHereAndOnTheServer) {
    // The row starts at 500 so that adding can be told from overwriting: 500 + 2 * 3000 = 6500.
    // `point` becomes the device's own money, 7 + 6000, and `modified` keeps its 1.
    world.sql("UPDATE players SET buypoint = 500, modified = 1 WHERE name = 'Ann'");
    buy(2);
    EXPECT_THAT(alerts(), ElementsAre("Purchase Completed/You bought 3000 gold."));
    EXPECT_THAT(device.platform.audio().played, ElementsAre("sound/click.wav", "sound/money.wav"));
    buy(2);
    EXPECT_THAT(documents["data.txt"], HasSubstr(R"("money":6007)"));
    EXPECT_THAT(documents["record.txt"], HasSubstr(R"("buy":900)"));
    EXPECT_THAT(world.sql("SELECT point, buypoint, modified FROM players WHERE name = 'Ann'").at(0),
                ElementsAre("6007", "6500", "1"));
    EXPECT_EQ(store.finished.size(), 2u);
}

TEST_F(StoreTest, TicketsAreCreditedWithoutTheServer) {
    device.platform.deviceInfo.language = "ja";
    world.open(device, ScreenId::Home);
    // Opening Home may have posted requests of its own; they must not count in the check for none
    // below.
    device.platform.http().posted.clear();
    buy(6);
    EXPECT_THAT(alerts(), ElementsAre("購入完了/チケット40枚を購入しました"));
    EXPECT_THAT(documents["data.txt"], HasSubstr(R"("ticket":40)"));
    EXPECT_EQ(device.saves().record.buy, 1000);
    EXPECT_THAT(device.requests(), IsEmpty());
}

TEST_F(StoreTest, WithoutAUsableRowGoldIsStillCreditedAndNothingIsWritten) {
    world.open(device, ScreenId::Home);
    // Three replies without a usable row: no text at all, text that is not JSON, and a `buypoint`
    // that is not a number.
    for (const NetworkEvent& reply : {NetworkEvent{true}, {false, "NoData"}, {false, R"({"buypoint": "lots"})"}}) {
        device.platform.http().posted.clear();
        device.platform.http().server = [&](const HttpRequest&) { return reply; };
        buy(1);
        // The one request is the reading of the row. A second would be a write based on a row that
        // was never understood.
        EXPECT_EQ(device.requests().size(), 1u) << reply.response;
    }
    // The device credits all three purchases whatever the server says: 7 + 3 * 500.
    EXPECT_EQ(device.saves().data.money, 1507);
}

TEST_F(StoreTest, AButtonIsDeafWhileTheStoreIsBusyAndWorksAgainAfterwards) {
    world.open(device, ScreenId::Home);
    // Without an outcome the store does not answer by itself, so a purchase stays open until the
    // test puts an ending into `pending`.
    store.outcome.reset();
    device.gm().purchases.buyAct(device.gm().camera.newRectangle({0, 0, 10, 10}, kWhite), 1);
    device.gm().store.updateValidProduct();
    // The store is still busy with the product list here, so the tap does not even click. The
    // frames run by `tap` let that work end.
    tap();
    EXPECT_THAT(device.platform.audio().played, IsEmpty());

    const std::pair<State, const char*> endings[] = {{State::Cancelled, "Cancel/Purchase Cancelled"},
                                                     {State::Failed, "Failed/Purchase Failed"}};
    for (const auto& [state, alert] : endings) {
        store.purchases.clear();
        tap();
        // A refund does not end the open purchase. The first tap after it comes before the refund
        // is handled and the second one after, and neither may start another purchase.
        store.pending.push_back({State::Refunded});
        tap();
        tap();
        EXPECT_THAT(store.purchases, ElementsAre(productId("012_gold00500")));
        store.pending.push_back({state});
        world.runFrames();
        EXPECT_THAT(alerts(), ElementsAre(alert));
    }
    // Two in each round, the refund and the ending: transactions that credit nothing are finished
    // too.
    EXPECT_EQ(store.finished.size(), 4u);
    EXPECT_EQ(device.saves().data.money, 7);
}

TEST_F(StoreTest, ForbiddenPurchasesFailAndSayWhy) {
    store.purchasesAllowed = false;
    buy(1);
    // The general failure comes first and the reason second. The store must not stay busy
    // afterwards, or its buttons would be deaf from then on.
    EXPECT_THAT(alerts(), ElementsAre("Failed/Purchase Failed", HasSubstr("お知らせ/年齢制限")));
    EXPECT_FALSE(device.gm().store.allIsProc());
}

TEST_F(StoreTest, TheSimulatorOnlyClicks) {
    device.platform.deviceInfo.kind = DeviceKind::Simulator;
    buy(1);
    EXPECT_THAT(device.platform.audio().played, ElementsAre("sound/click.wav"));
    EXPECT_THAT(store.purchases, IsEmpty());
    EXPECT_THAT(alerts(), IsEmpty());
}

TEST_F(StoreTest, TheAppStoreSellsThePackOnTheButtonWhateverOrderItListsThemIn) {
    store.present = StoreKind::AppStore;
    // Button 1 sells the 500 gold, which stands second in the first list, so the pack must be
    // found by its identifier and not by its place. The pack of button 2 is in the second list
    // alone, and buying it fails before the store hears of it.
    store.catalogue = {{{productId("012_ticket40")}, {productId("012_gold00500")}}, {productId("012_gold03000")}};
    buy(1);
    buy(2);
    EXPECT_THAT(store.purchases, ElementsAre(productId("012_gold00500")));
    EXPECT_THAT(alerts(), ElementsAre(HasSubstr("500 gold"), "Failed/Purchase Failed"));

    const StoreWrapper& wrapper = device.gm().store;
    EXPECT_FALSE(wrapper.allIsProc());
    // Products are counted from 1, and `false` asks for the second list. Numbers outside a list, 0
    // among them, give an empty result.
    EXPECT_EQ(wrapper.getProduct(1).value().productIdentifier, productId("012_ticket40"));
    EXPECT_EQ(wrapper.getProduct(1, false).value().productIdentifier, productId("012_gold03000"));
    EXPECT_FALSE(wrapper.getProduct(0) || wrapper.getProduct(3) || wrapper.getProduct(2, false));
}

TEST_F(StoreTest, APurchaseLeftOpenByAnEarlierRunIsCreditedOnceAndOnlyThenFinished) {
    const Transaction paid{State::Purchased, "earlier", productId("012_gold00500")};
    // The same transaction twice, while no game is open to credit it: it has to stay unfinished,
    // or the purchase would be lost.
    store.pending = {paid, paid};
    world.runFrames(5);
    EXPECT_THAT(store.finished, IsEmpty());

    world.open(device, ScreenId::Home);
    EXPECT_FALSE(store.finished.empty());
    store.pending = {paid, {State::Purchased, "another", productId("012_ticket03")}};
    device.gm().restart();
    ASSERT_TRUE(world.runUntilOn(device, ScreenId::Logo));
    // "earlier" was delivered three times over two starts and counts once, 7 + 500. The two alerts
    // are one for each credit, not for each delivery.
    EXPECT_EQ(device.saves().data.money, 507);
    EXPECT_EQ(device.saves().data.ticket, 3);
    EXPECT_EQ(alerts().size(), 2u);
}

TEST_F(StoreTest, SuchAPurchaseWaitsWhileItsCreditCouldNotBeSaved) {
    store.pending = {{State::Purchased, "earlier", productId("012_gold00500")}};
    // With this file unreadable the credit cannot be saved. Finishing the transaction now would
    // leave the player with nothing, so it stays open until a later start can save it.
    device.platform.files().unreadable = {"data.txt"};
    world.open(device, ScreenId::Home);
    EXPECT_THAT(store.finished, IsEmpty());
    EXPECT_THAT(alerts(), Contains("Could not save/You will get your purchase the next time the game starts."));

    device.platform.files().unreadable.clear();
    world.open(device, ScreenId::Logo);
    EXPECT_EQ(device.saves().data.money, 507);
    EXPECT_EQ(store.finished.size(), 1u);
}

TEST_F(StoreTest, APurchaseCountsOnceAtWhicheverWriteTheGameDies) {
    // The ledger, each section and its copy, and the ledger again.
    for (int writes = 0; writes <= 6; ++writes) {
        SCOPED_TRACE(writes);
        const Transaction paid{State::Purchased, "paid", productId("012_gold00500")};
        GameDevice& before = world.addPlayer("Bea" + std::to_string(writes));
        world.open(before, ScreenId::Home);
        // This many writes succeed and the rest are lost. A credit takes six: the ledger, two
        // sections with a copy each, and the ledger again. So 0 stops before the first and 6 lets
        // all of them through.
        before.platform.files().writesLeft = writes;
        before.platform.store().pending = {paid};
        world.runFrames();
        // The first write, the ledger's, decides: once it is down the credit is owed and the
        // transaction may be finished, even if no section was written. Without it nothing is
        // credited or finished.
        EXPECT_EQ(before.platform.store().finished.size(), writes > 0 ? 1u : 0u);
        EXPECT_EQ(before.saves().data.money, writes > 0 ? 500 : 0);

        // A new run on the files as they were left. It has to complete what the ledger owes, or
        // credit the purchase if the ledger never heard of it, and end at 500 in both cases,
        // neither 0 nor 1000.
        GameDevice& after = world.reopen(before);
        after.platform.store().pending = {paid};  // The store has not heard that it is finished.
        world.open(after, ScreenId::Home);
        EXPECT_EQ(after.platform.store().finished.size(), 1u);
        EXPECT_THAT(after.platform.files().documents["data.txt"], HasSubstr(R"("money":500,)"));
        EXPECT_THAT(after.platform.files().documents["record.txt"], HasSubstr(R"("buy":85,)"));
    }
}

TEST_F(StoreTest, BoughtTicketsOutliveTheirFilesBeingCutAndAreNotCreditedTwice) {
    const Transaction paid{State::Purchased, "t3", productId("012_ticket03")};
    store.pending = {paid};
    world.open(device, ScreenId::Home);
    ASSERT_EQ(device.saves().data.ticket, 3);
    // Both sections lose their second half, while their copies and the ledger stay whole. The
    // tickets must come back from what is left, and the ledger must still know "t3", or there
    // would be 6.
    for (const char* file : {"data.txt", "record.txt"}) documents[file].resize(documents[file].size() / 2);

    GameDevice& after = world.reopen(device);
    after.platform.store().pending = {paid};  // The store has not heard that it is finished.
    world.open(after, ScreenId::Home);
    EXPECT_EQ(after.saves().data.ticket, 3);
    EXPECT_EQ(after.saves().data.money, 7);
    EXPECT_EQ(after.saves().record.buy, 85);
}

TEST_F(StoreTest, ADamagedLedgerIsKeptAsideAndCreditsNothingTwice) {
    const Transaction paid{State::Purchased, "a1b2c3d4", productId("012_gold03000")};
    // Four ways to damage the ledger: cut off inside the identifier, a byte that is not valid
    // UTF-8, an empty file, and sound JSON with a text where the credited identifiers belong. The
    // last shows that parsing alone is not enough.
    const auto damage = [](std::string ledger, int way) -> std::string {
        const std::size_t id = ledger.find("a1b2");
        if (way == 0) return ledger.substr(0, id + 2);
        if (way == 1) return ledger.replace(id + 2, 1, "\xFF");
        return way == 2 ? "" : R"({"credited": "a1b2c3d4", "owed": {}})";
    };
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        GameDevice& before = world.addPlayer("Bea" + std::to_string(way));
        before.platform.store().pending = {paid};
        world.open(before, ScreenId::Home);
        ASSERT_EQ(before.saves().data.money, 3000);
        std::string& ledger = before.platform.files().documents["purchases.txt"];
        // The file and the copy kept for comparing both get the damaged text, so the file set
        // aside can be checked byte for byte.
        const std::string damaged = ledger = damage(ledger, way);

        // The store never heard that it was finished.
        GameDevice& after = world.reopen(before);
        after.platform.store().pending = {paid};
        world.open(after, ScreenId::Home);
        // The ledger can no longer tell whether this purchase was credited, so it is finished
        // without a second credit.
        EXPECT_EQ(after.saves().data.money, 3000);
        EXPECT_EQ(after.platform.store().finished.size(), 1u);
        EXPECT_EQ(after.platform.files().documents["purchases.txt.damaged"], damaged);

        buy(after, 1);
        EXPECT_EQ(after.saves().data.money, 3500) << "What is bought now is not in doubt";
        GameDevice& later = world.reopen(after);
        later.platform.store().pending = {paid};
        world.open(later, ScreenId::Home);
        // The ledger written since the damage must know the old purchase as well: crediting it now
        // would give 6500.
        EXPECT_EQ(later.saves().data.money, 3500);
    }
}

TEST_F(StoreTest, ACreditThatReachesItsFilesLateUndoesNothingSavedSince) {
    world.open(device, ScreenId::Home);
    // The ledger's write succeeds and those of the sections do not, so the credit is owed but in
    // no section file.
    device.platform.files().writesLeft = 1;
    buy(1);
    world.open(device, ScreenId::Logo);
    EXPECT_EQ(device.saves().data.money, 507);

    world.open(device, ScreenId::Home);
    device.platform.files().writesLeft.reset();
    device.saves().data.money = 100;
    // The player's money is now 100 and saved. The owed credit must not put its older 507 over it,
    // while the record, not saved since, still gets its 85.
    device.saves().save(Section::Data);
    world.open(device, ScreenId::Logo);
    EXPECT_EQ(device.saves().data.money, 100);
    EXPECT_EQ(device.saves().record.buy, 85);
}

TEST_F(StoreTest, AnUnknownProductCreditsNothingAndRestartsTheGame) {
    world.open(device, ScreenId::Home);
    // A copy of the whole folder: comparing it at the end shows that not even the ledger was
    // touched.
    const auto before = documents;
    // Shaped like a pack's identifier but under another prefix, so a match on the ending alone
    // would be wrong.
    store.pending = {{State::Purchased, "odd", "another.maker.012_gold15000"}};
    world.runFrames();
    EXPECT_THAT(alerts(), ElementsAre("error/network error"));
    EXPECT_TRUE(world.runUntilOn(device, ScreenId::Logo));
    EXPECT_EQ(documents, before);
}

TEST_F(StoreTest, ARestoreReportsTheOriginalDate) {
    world.open(device, ScreenId::Home);
    std::string date;
    device.gm().store.extendRestoreButtonMethod(device.gm().camera.newRectangle({0, 0, 10, 10}, kWhite),
                                                device.gm().owner.bind([&](const std::string& when) { date = when; }));
    // The second tap finds the first restore still open, so the store is asked once.
    tap();
    tap();
    EXPECT_EQ(store.restores, 1);

    // Debug mode is what brings up the two alerts checked below. The callback gets the original
    // date with or without them being closed.
    device.gm().store.debug_mode = true;
    store.pending = {{.state = State::Restored, .originalIdentifier = "7", .originalDate = "May"}};
    world.runFrames();
    EXPECT_EQ(date, "May");
    EXPECT_FALSE(device.gm().store.allIsProc());
    EXPECT_THAT(alerts(), ElementsAre("check/stay",
                                      "event data/Restoring transaction:\n   Original ID: 7\n   Original date: May"));
}

}  // namespace
}  // namespace dashlings::test
