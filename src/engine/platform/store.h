#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"

namespace dashlings {

enum class StoreKind { AppStore, GooglePlay };

struct Product {
    std::string productIdentifier;
};

struct ProductsEvent {
    std::vector<Product> products;  ///< In any order.
    std::vector<std::string> invalidProducts;
};

struct Transaction {
    enum class State { Purchased, Restored, Refunded, Cancelled, Failed, Unknown };

    State state = State::Unknown;
    std::string identifier;  ///< Unique, and the same each time the transaction is delivered.
    std::string productIdentifier;
    std::string originalIdentifier;
    std::string originalDate;
    std::string errorType;
    std::string errorString;
};

/// The device's in-app store. Every answer arrives between frames.
class Store {
public:
    virtual ~Store() = default;

    virtual std::optional<StoreKind> kind() const = 0;
    /// Transactions that an earlier run left unfinished are delivered again after this.
    virtual void init(Callback<const Transaction&> onTransaction) = 0;

    virtual bool canLoadProducts() const = 0;
    virtual void loadProducts(const std::vector<std::string>& ids, Callback<const ProductsEvent&> onLoaded) = 0;

    virtual bool canMakePurchases() const = 0;
    virtual void purchase(const std::string& productIdentifier) = 0;
    virtual void restore() = 0;
    virtual void finishTransaction(const Transaction& transaction) = 0;
};

}  // namespace dashlings
