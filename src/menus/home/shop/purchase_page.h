#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/display_object.h"
#include "frame/store/purchases.h"

namespace dashlings::menus {

/// The store's six products: gold above, recovery tickets below.
class PurchasePage {
public:
    PurchasePage(Purchases& purchases, std::span<const std::string_view> priceLabels)
        : purchases_(purchases), priceLabels_(priceLabels) {}

    void moneyBuyOpen(const Group& layer);
    /// The products take their own touches, even through a window that lies over them, unless they are told of it.
    void setCovered(bool covered);

private:
    Purchases& purchases_;
    std::span<const std::string_view> priceLabels_;
    std::vector<DisplayObject> products_;
};

}  // namespace dashlings::menus
