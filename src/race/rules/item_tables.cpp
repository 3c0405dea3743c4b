/*
 * Turns die rolls into items, and items into their icons, pictures and prices. itemForPosition
 * picks a table by the racer's place and falls back to an even draw for the middle of the field.
 */
#include "race/rules/item_tables.h"

#include <algorithm>
#include <array>
#include <span>

#include <fmt/core.h>

namespace dashlings::race {
namespace {

/// Rolls up to `highest` that no earlier row has taken give `item`.
struct Odds {
    int highest;
    Item item;
};

using enum Item;
constexpr Odds kLeader[]{{299, Wing}, {549, Trap}, {799, Barrier}, {kItemDie, Ink}};
constexpr Odds kLast[]{{249, Flash}, {499, SpeedUp}, {699, Ink}, {849, Barrier}, {kItemDie, Wing}};
constexpr Odds kSecondLast[]{{249, Flash}, {499, SpeedUp}, {699, Barrier}, {849, Ink}, {949, Trap}, {kItemDie, Wing}};

Item lookUp(std::span<const Odds> table, int roll) {
    // Finds the first row whose `highest` is not below the roll: 299 still gives the leader a
    // Wing, 300 a Trap. The rows must ascend, and the last must reach the highest roll, or the
    // search would end past the table.
    return std::ranges::lower_bound(table, roll, {}, &Odds::highest)->item;
}

}  // namespace

ItemIcon iconOf(Item item, CharaKind holder) {
    return item == Trap && holder == CharaKind::Pantsu ? ItemIcon::PantsuTrap : static_cast<ItemIcon>(item);
}

std::string pictureOf(ItemIcon icon) {
    if (icon == ItemIcon::EggTrap) return "image/item/e.png";
    if (icon == ItemIcon::PantsuTrap) return "image/item/p.png";
    return fmt::format("image/item/{}.png", static_cast<int>(icon));
}

int startItemCost(Item item) {
    constexpr std::array kCost{0, 30, 30, 20, 15, 15, 10};
    return kCost.at(static_cast<std::size_t>(item));
}

Item anyItem(int roll) {
    // The 1 skips the number of no item: a roll of 7 gives item 2.
    return static_cast<Item>(roll % kItemKinds + 1);
}

Item itemForPosition(int roll, int position, int racers) {
    // The order matters in small fields: of two racers, the first is also the second last, and
    // draws as the leader.
    if (position == 1) return lookUp(kLeader, roll);
    if (position == racers) return lookUp(kLast, roll);
    if (position == racers - 1) return lookUp(kSecondLast, roll);
    return anyItem(roll);
}

}  // namespace dashlings::race
