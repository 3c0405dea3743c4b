#pragma once

#include <string_view>

#include "frame/buttons.h"
#include "race/world/field.h"

namespace dashlings::race {

/// The top of the jump pad, which is drawn in the right corner of the button's far larger touch area.
inline constexpr float kJumpPadTop = wHeight - (84 + 72) * refScale;

/// The three buttons, each a half of the screen below its top quarter. The item's takes the attack's place while an
/// item is held.
class RaceButtons {
public:
    static constexpr std::string_view kJumpId = "bt_jump";
    static constexpr std::string_view kAttackId = "bt_attack";
    static constexpr std::string_view kItemId = "bt_item";

    RaceButtons(ButtonRegistry& buttons, const Group& uiGroup, Group itemBoxGroup);

    void showItem(std::optional<ItemIcon> icon);

private:
    Button attack_;
    Button item_;
    Group itemBoxGroup_;
};

/// How far everyone has come, along the bottom of the screen, and the local racer's position at the top.
class ProgressDisplay {
public:
    ProgressDisplay(SpriteCache& sprites, const Group& progressGroup, const Group& uiGroup, const Field& field);

    /// `inkTarget` is the index of the racer that a held ink is aimed at.
    void update(std::optional<int> inkTarget);
    /// Of the live position, at the top of the screen.
    float rankBottom() const { return rankSprite_.bounds().bottom; }

private:
    const Field& field_;
    Sprite rankSprite_;
    std::vector<Group> marks_;  ///< By racer index.
    DisplayObject cursor_;
};

}  // namespace dashlings::race
