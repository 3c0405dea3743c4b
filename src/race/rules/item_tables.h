#pragma once

#include <string>

#include "frame/save/sections.h"
#include "race/characters/data_chara.h"

namespace dashlings::race {

inline constexpr int kItemKinds = 6;
/// An item draw is a roll of a die with this many sides.
inline constexpr int kItemDie = 1000;

/// Numbered like the items, but a trap looks like its owner's kind.
enum class ItemIcon { SpeedUp = 1, Flash, Barrier, Wing, Ink, EggTrap, PantsuTrap };

ItemIcon iconOf(Item item, CharaKind holder);
std::string pictureOf(ItemIcon icon);

/// In gold; nothing for no item.
int startItemCost(Item item);

/// Any of the six.
Item anyItem(int roll);

/// What a cube gives a racer in that live position: the further back, the more it helps to catch up.
Item itemForPosition(int roll, int position, int racers);

}  // namespace dashlings::race
