#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/display_object.h"
#include "engine/owner.h"
#include "engine/platform.h"

namespace dashlings {

/// A purchase that has been paid for.
struct Payment {
    const Transaction& transaction;
    /// It answers a purchase that was started in this run, and so cannot have been credited in an earlier one.
    bool asked = false;
    /// For the callback to set. Until it does, the transaction stays unfinished and the store delivers it again.
    bool handled = false;
};

struct PurchaseCallbacks {
    Callback<Payment&> success;
    Callback<> cancel;
    Callback<> miss;
};

/// Gets the date of the original purchase.
using RestoreCallback = Callback<const std::string&>;

/// Stands between the game and the device's store, and keeps store actions from overlapping. Products count from 1.
class StoreWrapper {
public:
    StoreWrapper(Engine& engine, const std::string& productIdPrefix);

    /// Shows an alert at each step.
    bool debug_mode = false;
    /// While false, as in the simulator, the store is left alone.
    bool system_flg;

    void initProduct();
    void updateValidProduct();
    /// The store's own answer, in its own order: the products it confirmed, or those it refused.
    std::optional<Product> getProduct(int index, bool valid = true) const;

    bool canPurchase() const { return store_.canMakePurchases(); }
    /// The callbacks stay stored, and serve later transactions too.
    void purchaseProc(int index, const PurchaseCallbacks& callbacks);
    void restoreProc(RestoreCallback onRestored);
    /// Takes the paid purchases that no stored callback waits for, such as one that an earlier run left open. Those
    /// that have not been handled so far are offered again.
    void setUnclaimedPurchaseFunc(Callback<Payment&> credit);

    /// These buttons take their own touches, outside the registry and also during fades.
    void extendPurchaseButtonMethod(const DisplayObject& button, int index, PurchaseCallbacks callbacks,
                                    Callback<> start);
    void extendRestoreButtonMethod(const DisplayObject& button, RestoreCallback onRestored);

    bool isUpdateValidProduct() const { return loadingProducts_; }
    bool isPurchase() const { return purchasing_; }
    bool isRestoreProc() const { return restoring_; }
    bool allIsProc() const { return purchasing_ || restoring_ || loadingProducts_; }

private:
    void loadProductCallback(const ProductsEvent& event);
    bool isOnSale(int index) const;

    void transactionCallback(const Transaction& transaction);
    /// False when it has not been handled.
    bool purchasedFunction(const Transaction& transaction);
    void cancelledFunction();
    void missedFunction();
    void restoreFunction(const std::string& originalDate);
    void transactionFailed();

    void debugAlert(std::string title, std::string message);

    Store& store_;
    NativeUi& ui_;
    Owner owner_;
    /// Both stores sell under the same ids.
    std::vector<std::string> productList_;
    ProductsEvent answer_;

    bool loadingProducts_ = false;
    bool purchasing_ = false;
    bool restoring_ = false;
    PurchaseCallbacks callbacks_;
    RestoreCallback restore_user_func_;

    Callback<Payment&> unclaimedFunc_;
    std::vector<Transaction> unclaimed_;
};

}  // namespace dashlings
