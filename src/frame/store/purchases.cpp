/*
 * Turns a paid transaction into gold or tickets in the save data and then tells the player.
 * Purchases from a button and those that arrive unasked both end in success(), whose result goes
 * into the payment's handled flag and so decides whether the store wrapper finishes the
 * transaction. Bought gold is also reported to the game server, but only once the credit has been
 * saved.
 */
#include "frame/store/purchases.h"

#include <algorithm>

#include "engine/log.h"
#include "frame/kit.h"
#include "frame/master.h"
#include "frame/store/products.h"
#include "wire/columns.h"

namespace dashlings {
namespace {

Alert receiptFor(const Pack& pack, const RunState& run) {
    const std::string amount = std::to_string(pack.amount);
    const std::string title = run.pick("購入完了", "Purchase Completed");
    if (pack.kind == Pack::Kind::Gold) {
        return {title, run.pick(amount + "ゴールドを購入しました", "You bought " + amount + " gold.")};
    }
    return {title, run.pick("チケット" + amount + "枚を購入しました", "You bought " + amount + " recovery tickets.")};
}

Alert delayNotice(const RunState& run) {
    return couldNotSaveAlert(run, "購入分は次回の起動時に受け取れます",
                             "You will get your purchase the next time the game starts.");
}

}  // namespace

void Purchases::buyAct(const DisplayObject& button, int index) {
    const PurchaseCallbacks callbacks{.success = successCallback(),
                                      .cancel = gm_.owner.bind([this] { cancel(); }),
                                      .miss = gm_.owner.bind([this] { miss(); })};
    // The click is passed as the start callback, so it sounds for a touch that the wrapper accepts
    // and not for one made while another store action is running.
    gm_.store.extendPurchaseButtonMethod(button, index, callbacks, gm_.owner.bind([this] { gm_.se.click(); }));
}

void Purchases::acceptUnclaimed() {
    // The wrapper offers its waiting purchases during this very call, so success() may run before
    // it returns.
    gm_.store.setUnclaimedPurchaseFunc(successCallback());
}

Callback<Payment&> Purchases::successCallback() {
    return gm_.owner.bind([this](Payment& payment) { payment.handled = success(payment); });
}

bool Purchases::success(const Payment& payment) {
    const Transaction& transaction = payment.transaction;
    SaveData& saves = gm_.save_data;
    // A store delivers a transaction again, also in a later run, until it has heard that it is finished.
    if (saves.isCredited(transaction.identifier)) return true;
    // With the list of credited purchases damaged, an unasked transaction may have been paid out
    // before. It is set aside instead of credited a second time.
    if (!payment.asked && saves.creditsInDoubt()) {
        logWarning("Purchase {} is not credited: it may be among those that the damaged purchases.txt listed",
                   transaction.identifier);
        return saves.setAside(transaction.identifier);
    }

    // Matches the full id. With the prefix "example.dashlings.", the id
    // "example.dashlings.012_gold00500" finds the first pack.
    const auto pack = std::ranges::find(kPacks, transaction.productIdentifier,
                                        [this](const Pack& each) { return each.productId(productIdPrefix_); });
    if (pack == kPacks.end()) {
        gm_.showNetworkError(ScreenId::Logo);
        return true;
    }

    const bool isGold = pack->kind == Pack::Kind::Gold;
    // The new totals are built in copies and handed over together with the transaction's
    // identifier, so a credit that fails has not had its totals changed here. The pack of 500 gold
    // adds 500 to money and 85 to the record's buy.
    DataSection data = saves.data;
    RecordSection record = saves.record;
    int& count = isGold ? data.money : data.ticket;
    count = plus(count, pack->amount);
    record.buy = plus(record.buy, pack->purchasePoints);
    if (!saves.credit(transaction.identifier, data, record)) {
        gm_.platform.ui().showAlert(delayNotice(gm_.data));
        // Leaves the payment unhandled, so the transaction stays open and can be credited later,
        // as the notice says.
        return false;
    }

    if (isGold) reportGold(pack->amount);
    gm_.se.play("sound/money.wav");
    gm_.platform.ui().showAlert(receiptFor(*pack, gm_.data));
    return true;
}

// Loads the player's row first, because the amount is added to the total the server holds: 3000
// there and a pack of 500 give 3500. The balance is sent as a whole and read when the reply
// arrives, so it includes anything earned or spent in between. Without a row the report is dropped
// with a log line, and the player keeps the credit.
void Purchases::reportGold(int amount) {
    const PlayerId id = gm_.save_data.player.id;
    gm_.db.loadPlayer(id, gm_.owner.bind([=, this](const RowsReply& reply) {
        const auto row = reply.player();
        if (!row) return logInfo("{}", reply.status == RowsReply::Status::NoData ? "NoData" : "error");
        // Unstamped, or the row's day and month scores would seem to be of today.
        gm_.db.saveDB(Table::Players, byId(id),
                      {{columns::kPoint, gm_.save_data.data.money}, {columns::kBuyPoint, plus(row->buypoint, amount)}},
                      {}, AutoTime::Keep);
    }));
}

void Purchases::cancel() {
    gm_.platform.ui().showAlert(
        {gm_.data.pick("購入キャンセル", "Cancel"), gm_.data.pick("購入をキャンセルしました", "Purchase Cancelled")});
}

void Purchases::miss() {
    gm_.platform.ui().showAlert(
        {gm_.data.pick("購入処理失敗", "Failed"), gm_.data.pick("購入処理に失敗しました", "Purchase Failed")});
}

}  // namespace dashlings
