/*
 * Passes purchases and restores to the device's store, with three busy flags that the buttons
 * check before they start anything. Results come back through transactionCallback, which
 * initProduct registers, so it has to run before the store can report here. Each transaction is
 * routed by its state and then finished, except a purchase that its callback left unhandled. Such
 * purchases wait in a list until setUnclaimedPurchaseFunc offers them again.
 */
#include "frame/store/store_wrapper.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "frame/store/products.h"
#include "frame/util/device.h"

namespace dashlings {
namespace {

using State = Transaction::State;

std::string describe(const Transaction& transaction) {
    switch (transaction.state) {
        case State::Purchased: return "Transaction successful!";
        case State::Restored:
            return fmt::format("Restoring transaction:\n   Original ID: {}\n   Original date: {}",
                               transaction.originalIdentifier, transaction.originalDate);
        case State::Refunded: return "A previously purchased product was refunded by the store.";
        case State::Cancelled: return "Transaction cancelled by user.";
        case State::Failed:
            return fmt::format("Transaction failed, type: {} {}", transaction.errorType, transaction.errorString);
        case State::Unknown: break;
    }
    return "Unknown event";
}

// Looks up a place counted from 1. In a list of six, 1 gives the first entry and 6 the last, while
// 0, 7 and negative numbers give null. The pointer leads into the list itself, so it must not
// outlive a change to it.
template <class Element>
const Element* entryOf(const std::vector<Element>& list, int index) {
    return index >= 1 && index <= std::ssize(list) ? &list[index - 1] : nullptr;
}

}  // namespace

StoreWrapper::StoreWrapper(Engine& engine, const std::string& productIdPrefix)
    : system_flg(!isSimulator(engine.platform().device())),
      store_(engine.platform().store()),
      ui_(engine.platform().ui()),
      owner_(engine) {
    // Keeps the order of kPacks, so product 1 here is the first pack.
    for (const Pack& pack : kPacks) productList_.push_back(pack.productId(productIdPrefix));
}

void StoreWrapper::initProduct() {
    if (!system_flg) {
        debugAlert("error", "ｼﾐｭﾚｰﾀｰを使用しているか\n機能がOFFにしているため\n購入ﾗｲﾌﾞﾗﾘを使用できません");
    } else if (!store_.kind()) {
        debugAlert("error", "AppStore も GooglePlay も確認できませんでした");
    } else {
        store_.init(owner_.bind([this](const Transaction& transaction) { transactionCallback(transaction); }));
    }
}

void StoreWrapper::updateValidProduct() {
    if (!system_flg || !store_.canLoadProducts()) return;
    // Set before the request, because the answer's callback clears it; set afterwards, it could
    // stay on after an answer that came during the call.
    loadingProducts_ = true;
    store_.loadProducts(productList_, owner_.bind([this](const ProductsEvent& event) { loadProductCallback(event); }));
}

void StoreWrapper::loadProductCallback(const ProductsEvent& event) {
    // Each answer replaces the one before it, confirmed and refused products alike.
    answer_ = event;
    loadingProducts_ = false;
}

// The index counts within the store's answer, not within productList_, so one number can mean
// different products here and in purchaseProc. A refused product is known by its id alone.
std::optional<Product> StoreWrapper::getProduct(int index, bool valid) const {
    if (!system_flg) return std::nullopt;
    if (const Product* product = entryOf(answer_.products, index); product && valid) return *product;
    if (const std::string* id = entryOf(answer_.invalidProducts, index); id && !valid) return Product{*id};
    return std::nullopt;
}

/// The App Store sells only what it has confirmed, which it lists in any order.
bool StoreWrapper::isOnSale(int index) const {
    const std::string* id = entryOf(productList_, index);
    if (!id) return false;
    // On the App Store nothing is on sale while the confirmed list is empty. For another store it
    // is enough that the index lies within productList_.
    return store_.kind() != StoreKind::AppStore ||
           std::ranges::count(answer_.products, *id, &Product::productIdentifier) > 0;
}

// Does not check the busy flags itself; the button handler does that before calling. Both refusals
// call miss and return with the flag and the stored callbacks as they were.
void StoreWrapper::purchaseProc(int index, const PurchaseCallbacks& callbacks) {
    if (!system_flg) return;
    if (!canPurchase()) {
        callbacks.miss();
        ui_.showAlert({"お知らせ",
                       "年齢制限などにより、購入が禁止されている可能性がございます。"
                       "20歳未満の方はご両親の許可の下、購入頂きますようお願い申し上げます。"});
        return;
    }
    if (!isOnSale(index)) return callbacks.miss();
    // The flag and the callbacks are in place before the store is asked, so that a result finds
    // them however soon it comes.
    purchasing_ = true;
    callbacks_ = callbacks;
    store_.purchase(productList_[index - 1]);
}

void StoreWrapper::restoreProc(RestoreCallback onRestored) {
    if (!system_flg) return;
    restoring_ = true;
    restore_user_func_ = std::move(onRestored);
    store_.restore();
}

void StoreWrapper::setUnclaimedPurchaseFunc(Callback<Payment&> credit) {
    unclaimedFunc_ = std::move(credit);
    // The list is emptied before the loop, because a purchase that is still unhandled is pushed
    // back onto it, and growing the list being walked would break the loop. Those handled now are
    // finished on the way.
    for (const Transaction& transaction : std::exchange(unclaimed_, {})) transactionCallback(transaction);
}

void StoreWrapper::transactionCallback(const Transaction& transaction) {
    debugAlert("check", "stay");
    debugAlert("event data", describe(transaction));
    switch (transaction.state) {
        case State::Purchased:
            // Returns before finishTransaction, which keeps the transaction open at the store as
            // well as in the list.
            if (!purchasedFunction(transaction)) return unclaimed_.push_back(transaction);
            break;
        case State::Restored: restoreFunction(transaction.originalDate); break;
        case State::Cancelled: cancelledFunction(); break;
        case State::Failed:
            missedFunction();
            transactionFailed();
            break;
        // Neither state calls back to the game, yet both go on to be finished.
        case State::Refunded:
        case State::Unknown: break;
    }
    store_.finishTransaction(transaction);
}

bool StoreWrapper::purchasedFunction(const Transaction& transaction) {
    // Reads and clears the flag in one step. The first purchase to arrive after a start counts as
    // asked, and a further one without a new start does not. The success callback of the last
    // started purchase goes first; the unclaimed one serves only while none is stored.
    Payment payment{.transaction = transaction, .asked = std::exchange(purchasing_, false)};
    (callbacks_.success ? callbacks_.success : unclaimedFunc_)(payment);
    return payment.handled;
}

void StoreWrapper::cancelledFunction() {
    // Runs while the flag is still set, so the callback sees a purchase in progress.
    callbacks_.cancel();
    purchasing_ = false;
}

void StoreWrapper::missedFunction() {
    callbacks_.miss();
    purchasing_ = false;
}

void StoreWrapper::restoreFunction(const std::string& originalDate) {
    // The function stays stored, so each further restored transaction calls it again.
    restore_user_func_(originalDate);
    restoring_ = false;
}

void StoreWrapper::transactionFailed() {
    // A failure can also end a restore, for which missedFunction clears nothing. A flag left on
    // would make the buttons refuse every later touch.
    purchasing_ = restoring_ = loadingProducts_ = false;
}

void StoreWrapper::extendPurchaseButtonMethod(const DisplayObject& button, int index, PurchaseCallbacks callbacks,
                                              Callback<> start) {
    button.setTouchHandler(
        owner_.bind([=, this, callbacks = std::move(callbacks), start = std::move(start)](const TouchEvent& touch) {
            if (touch.phase != TouchPhase::Ended) return;
            logInfo("touch");
            // The touch is dropped, not queued, and the message shows only in debug mode.
            if (allIsProc()) return debugAlert("info", "処理中\n少々お待ちください。");
            start();
            purchaseProc(index, callbacks);
        }));
}

void StoreWrapper::extendRestoreButtonMethod(const DisplayObject& button, RestoreCallback onRestored) {
    button.setTouchHandler(owner_.bind([this, onRestored = std::move(onRestored)](const TouchEvent& touch) {
        if (touch.phase != TouchPhase::Ended) return;
        if (allIsProc()) return debugAlert("info", "前回の購入情報が残っています\n少々お待ちください。");
        restoreProc(onRestored);
    }));
}

void StoreWrapper::debugAlert(std::string title, std::string message) {
    if (debug_mode) ui_.showAlert({std::move(title), std::move(message)});
}

}  // namespace dashlings
