#pragma once

#include <string_view>

#include "frame/kit.h"
#include "frame/save/sections.h"

namespace dashlings::menus {

/// The shown character's level, statistics and next cost, with the button that pays it.
class Profile {
public:
    static constexpr std::string_view kLevelUpId = "bt_lvup";
    static constexpr std::string_view kBuyId = "bt_cbuy";
    static constexpr Vec2 kButtonPlace{251, 242};

    Profile(const Kit& kit, const Group& layer, const PlayerSection& player);

    void profDraw();
    void hide();
    /// Stays until the panel is next drawn.
    void previewLevelUp();

private:
    void drawBars(const CharaInfo& chara);
    void drawBar(const char* picture, int row, float from, float width);

    const PlayerSection& player_;
    Group panel_;
    Button levelUp_;
    Button buy_;
};

}  // namespace dashlings::menus
