/*
 * Lays the packs on sale out on the shop's grid, each with a price plate beneath it, and switches
 * their touch handling on and off. moneyBuyOpen fills products_, and setCovered walks that list
 * later, so a product's position in it decides which number it buys.
 */
#include "menus/home/shop/purchase_page.h"

#include <fmt/core.h>

#include "frame/images.h"
#include "frame/store/products.h"
#include "menus/home/shop/grid.h"
#include "menus/lettering.h"

namespace dashlings::menus {

void PurchasePage::moneyBuyOpen(const Group& layer) {
    products_.clear();
    // priceLabels_ is read with the same index, so it needs an entry for each pack. Index 4 gives
    // picture 2 at {153, 187}.
    for (int index = 0; index < std::ssize(kPacks); ++index) {
        const char* kind = kPacks[index].kind == Pack::Kind::Gold ? "money" : "ticket";
        const std::string picture = fmt::format("image/shop/money/{}{}.png", kind, index % kShopColumns + 1);
        const Vec2 place = gridPlace(index, 87, 100);
        const Vec2 plate = place + Vec2{0, 47};
        products_.push_back(newArtwork(layer, picture, place));
        newArtwork(layer, "image/shop/price_m.png", plate);
        newDigits(layer, priceLabels_[index], plate, {.scale = 0.6f});
    }
    setCovered(false);
}

void PurchasePage::setCovered(bool covered) {
    for (int number = 1; const DisplayObject& product : products_) {
        if (covered) {
            product.setTouchHandler({});
        } else {
            purchases_.buyAct(product, number++);
        }
    }
}

}  // namespace dashlings::menus
