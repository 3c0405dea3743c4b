/*
 * Turns a slot and the shown character into pages of item buttons, and button ids back into item
 * numbers. The kind, the item count and the worn item are read from the player's section at each
 * call, so another charaNum takes effect at the next draw. The page is the one thing a rack
 * remembers for itself, and Shop sets it back to 1 whenever it draws its window.
 */
#include "menus/home/shop/rack.h"

#include <algorithm>

#include <fmt/core.h>

#include "menus/home/price_tag.h"
#include "menus/home/prices.h"
#include "menus/home/shop/grid.h"
#include "race/characters/data_chara.h"

namespace dashlings::menus {
namespace {

constexpr float kControlsY = 243;
constexpr float kDotSpacing = 16;

std::string_view folderOf(EquipmentKind kind) {
    switch (kind) {
        case EquipmentKind::Egg: return "egg";
        case EquipmentKind::Pantsu: return "pantsu";
        case EquipmentKind::EShoes: return "eshoes";
        case EquipmentKind::PShoes: return "pshoes";
        case EquipmentKind::Other: break;
    }
    return "other";
}

}  // namespace

EquipmentKind Rack::kind() const {
    const bool isEgg = kindOf(characterInSlot(player_.charaNum)) == CharaKind::Egg;
    if (slot_ == Slot::Clothes) return isEgg ? EquipmentKind::Egg : EquipmentKind::Pantsu;
    return isEgg ? EquipmentKind::EShoes : EquipmentKind::PShoes;
}

// The action carries the slot, because the number alone would not tell clothes 3 from shoes 3 and
// a tap on one could commit a purchase marked on the other.
Mark Rack::markFor(int number) const {
    return {slot_ == Slot::Clothes ? Mark::Action::BuyClothes : Mark::Action::BuyShoes, number};
}

// Builds the id of each item of the kind and compares, instead of parsing the text. A foreign id,
// or a number beyond the item count, therefore gives nullopt.
std::optional<int> Rack::itemOf(std::string_view id) const {
    for (int number = 1; number <= itemCountOf(kind()); ++number) {
        if (id == buttonId(number)) return number;
    }
    return std::nullopt;
}

// Numbers start at 1 and places at 0. Number 8 becomes index 1 of its page, the middle of the
// first row, {153, 83}.
Vec2 Rack::placeOf(int number) {
    return gridPlace((number - 1) % kItemsPerPage, 83, 87);
}

bool Rack::turn(int pages) {
    const int page = page_ + pages;
    if (page < 1 || page > pageCount()) return false;
    page_ = page;
    return true;
}

void Rack::draw(const Kit& kit, const Group& layer) const {
    // With 8 items, page 2 runs from 7 to min(12, 8) = 8, so a last page may be partly filled.
    const int last = std::min(page_ * kItemsPerPage, itemCountOf(kind()));
    for (int number = (page_ - 1) * kItemsPerPage + 1; number <= last; ++number) drawItem(kit, layer, number);
    if (pageCount() > 1) drawPageControls(kit, layer);
}

// The reference leads straight into the save data, which is how wear() changes the equipment.
int& Rack::worn() const {
    Equipment& equ = player_.chara(player_.charaNum).equ;
    return slot_ == Slot::Clothes ? equ.clothes : equ.shoes;
}

int Rack::pageCount() const {
    // Rounds up: 6 items give 5 / 6 + 1 = 1 page, 7 give 2. No items still give 1 page, so page 1
    // is a valid page for every count.
    return (itemCountOf(kind()) - 1) / kItemsPerPage + 1;
}

std::string Rack::buttonId(int number) const {
    return fmt::format("bt_item_{}_{}", static_cast<int>(slot_), number);
}

void Rack::drawItem(const Kit& kit, const Group& layer, int number) const {
    const Vec2 place = placeOf(number);
    const bool isOwned = player_.owns(kind(), number);
    kit.newButton(layer, buttonId(number), fmt::format("image/shop/{}/{}.png", folderOf(kind()), number), {120, 120},
                  place);
    if (!isOwned) newArtwork(layer, "image/shop/lock.png", place + Vec2{21, 17});
    if (number == worn()) newArtwork(layer, "image/shop/e.png", place);
    drawPriceTag(layer, isOwned ? 0 : itemPrice(kind(), number), place + Vec2{0, 40});
}

void Rack::drawPageControls(const Kit& kit, const Group& layer) const {
    const Vec2 centre{kShopCentre.x, kControlsY};
    const Vec2 toArrow{50, 0};
    if (page_ > 1) kit.newButton(layer, kPrevId, "image/shop/item_prev.png", {70, 70}, centre - toArrow);
    if (page_ < pageCount()) kit.newButton(layer, kNextId, "image/shop/item_next.png", {70, 70}, centre + toArrow);
    for (int page = 1; page <= pageCount(); ++page) {
        // Dividing by 2.0f keeps the row centred for even counts too: two pages put dots at -8 and
        // 8, three at -16, 0 and 16.
        newArtwork(layer, page == page_ ? "image/shop/popen.png" : "image/shop/pother.png",
                   centre + Vec2{kDotSpacing * (page - (pageCount() + 1) / 2.0f), 0});
    }
    newDigits(layer, fmt::format("{}/{}", page_, pageCount()), {255, kControlsY},
              {.scale = 0.6f, .style = NumberStyle::Red});
}

}  // namespace dashlings::menus
