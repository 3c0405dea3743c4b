/*
 * Acts as an app store, with an alert for its purchase sheet and a text file for its memory.
 * Results queue up in answers_ and reach the game from poll, never from inside the call that
 * asked. A purchase is written to the ledger before it is delivered and stays there until
 * finishTransaction removes it; init delivers again whatever is left.
 */
#include "desktop/services/stand_in_store.h"

#include <random>
#include <sstream>

#include <fmt/core.h>

namespace dashlings::desktop {
namespace {

using State = Transaction::State;

/// One line for each unfinished purchase: its identifier and its product's.
constexpr char kLedgerFile[] = "store-unfinished.txt";
constexpr int kBuyButton = 0;

Transaction newTransaction(State state, const std::string& product) {
    std::random_device entropy;
    // Two random 32-bit numbers make 16 hex digits, which tell apart two purchases of the same
    // product.
    return {state, fmt::format("{:08x}{:08x}", entropy(), entropy()), product};
}

Transaction failure(const std::string& product, std::string type, std::string text) {
    Transaction transaction = newTransaction(State::Failed, product);
    transaction.errorType = std::move(type);
    transaction.errorString = std::move(text);
    return transaction;
}

/// There is no catalogue to look a product up in, but its identifier ends in what it holds, as in "_gold00500".
std::string nameOf(const std::string& product, bool inJapanese) {
    // Without an underscore rfind gives npos, and adding 1 wraps to 0, so the whole identifier is
    // examined.
    const char* ending = product.c_str() + (product.rfind('_') + 1);
    unsigned amount = 0;
    // "gold00500" gives 500, shown as "500 gold". Nine digits at most are read, so the amount
    // always fits an unsigned.
    if (std::sscanf(ending, "gold%9u", &amount) == 1)
        return std::to_string(amount) + (inJapanese ? "ゴールド" : " gold");
    if (std::sscanf(ending, "ticket%9u", &amount) == 1) {
        return inJapanese ? fmt::format("チケット{}枚", amount) : fmt::format("{} recovery tickets", amount);
    }
    // A product that matches neither pattern is shown by its identifier.
    return product;
}

Alert purchaseSheet(const std::string& product, bool inJapanese) {
    const std::string name = nameOf(product, inJapanese);
    if (inJapanese) return {name, "これは体験用のストアです。\n料金は一切かかりません。", {"購入する", "キャンセル"}};
    return {name, "This is a pretend store.\nNo money is charged.", {"Buy", "Cancel"}};
}

}  // namespace

std::optional<StoreKind> StandInStore::kind() const {
    if (device_.kind == DeviceKind::Ios) return StoreKind::AppStore;
    if (device_.kind == DeviceKind::Android) return StoreKind::GooglePlay;
    return std::nullopt;
}

void StandInStore::init(Callback<const Transaction&> onTransaction) {
    onTransaction_ = std::move(onTransaction);
    // A second init would otherwise list each unfinished purchase twice.
    unfinished_.clear();
    std::istringstream ledger(files_.read(Directory::Documents, kLedgerFile).text);
    // Both fields are read as words, so neither may contain white space. An empty ledger, or a
    // last line without its product, ends the loop.
    for (Transaction left{State::Purchased}; ledger >> left.identifier >> left.productIdentifier;) {
        unfinished_.push_back(left);
        deliver(left);
    }
}

void StandInStore::loadProducts(const std::vector<std::string>& ids, Callback<const ProductsEvent&> onLoaded) {
    ProductsEvent event;
    // Every identifier asked for is reported as a product, as there is no list to check against.
    for (const std::string& id : ids) event.products.push_back({id});
    answers_.push_back([event, onLoaded] { onLoaded(event); });
}

void StandInStore::purchase(const std::string& productIdentifier) {
    const auto onChoice = [this, productIdentifier](int button) {
        button == kBuyButton ? buy(productIdentifier) : deliver(newTransaction(State::Cancelled, productIdentifier));
    };
    ui_.showAlert(purchaseSheet(productIdentifier, device_.language == "ja"),
                  Bound<decltype(onChoice)>{life_, onChoice});
}

void StandInStore::buy(const std::string& productIdentifier) {
    // Added before saving, because saveUnfinished writes the whole list. If that fails, the entry
    // is taken out again and the player gets a failure instead of a purchase that a restart would
    // forget.
    unfinished_.push_back(newTransaction(State::Purchased, productIdentifier));
    if (saveUnfinished()) return deliver(unfinished_.back());
    unfinished_.pop_back();
    deliver(failure(productIdentifier, "storage", "The purchase could not be recorded."));
}

void StandInStore::restore() {
    deliver(failure({}, "restore", "Everything this store sells is used up, so there is nothing to restore."));
}

void StandInStore::finishTransaction(const Transaction& transaction) {
    const auto isIt = [&](const Transaction& other) { return other.identifier == transaction.identifier; };
    // Cancelled and failed transactions were never in the list, so finishing one leaves the file
    // alone.
    if (std::erase_if(unfinished_, isIt) > 0) saveUnfinished();
}

void StandInStore::deliver(Transaction transaction) {
    answers_.push_back([this, transaction = std::move(transaction)] { onTransaction_(transaction); });
}

bool StandInStore::saveUnfinished() {
    std::string ledger;
    for (const Transaction& entry : unfinished_) ledger += entry.identifier + ' ' + entry.productIdentifier + '\n';
    return files_.write(Directory::Documents, kLedgerFile, ledger);
}

void StandInStore::poll() {
    // The queue is emptied before the answers run. One that leads to another answer adds it to the
    // new queue, for the next poll, and does not disturb this loop.
    for (const auto& answer : std::exchange(answers_, {})) answer();
}

}  // namespace dashlings::desktop
