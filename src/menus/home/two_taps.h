#pragma once

// Spending gold and collecting a reward take two taps: the first marks the action, the second commits it.

#include <optional>

namespace dashlings::menus {

struct Mark {
    enum class Action { BuyOnFigure, BuyOnProfile, LevelUp, BuyClothes, BuyShoes, Collect };

    Action action;
    int target;  ///< A character's slot, an item's number or a record's row.

    bool operator==(const Mark&) const = default;
};

enum class TapOutcome { ShortOfGold, Marked, Committed };

constexpr TapOutcome judgeTap(const std::optional<Mark>& marked, const Mark& tapped, int gold, int price) {
    if (gold < price) return TapOutcome::ShortOfGold;
    return marked == tapped ? TapOutcome::Committed : TapOutcome::Marked;
}

}  // namespace dashlings::menus
