#pragma once

#include "engine/platform.h"

namespace dashlings::desktop {

/// A store that sells everything and charges nothing. Like a real one, it remembers a purchase until the game has
/// finished it, and delivers it again at the next start.
class StandInStore final : public Store {
public:
    StandInStore(const Device& device, Files& files, NativeUi& ui) : device_(device), files_(files), ui_(ui) {}

    std::optional<StoreKind> kind() const override;
    void init(Callback<const Transaction&> onTransaction) override;
    bool canLoadProducts() const override { return kind().has_value(); }
    void loadProducts(const std::vector<std::string>& ids, Callback<const ProductsEvent&> onLoaded) override;
    bool canMakePurchases() const override { return kind().has_value(); }
    void purchase(const std::string& productIdentifier) override;
    void restore() override;
    void finishTransaction(const Transaction& transaction) override;

    void poll();

private:
    void buy(const std::string& productIdentifier);
    void deliver(Transaction transaction);
    bool saveUnfinished();

    const Device& device_;
    Files& files_;
    NativeUi& ui_;
    Callback<const Transaction&> onTransaction_;
    std::vector<Transaction> unfinished_;
    std::vector<std::function<void()>> answers_;
    std::shared_ptr<const void> life_ = std::make_shared<char>();
};

}  // namespace dashlings::desktop
