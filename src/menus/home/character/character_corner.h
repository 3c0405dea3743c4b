#pragma once

#include "frame/define.h"
#include "frame/save/save_data.h"
#include "menus/home/character/profile.h"
#include "menus/home/checkout.h"
#include "race/characters/data_chara.h"

namespace dashlings::menus {

/// The character on the pedestal and its profile: browsing, buying and levelling up. The shown slot is the player
/// section's `charaNum`.
class CharacterCorner {
public:
    static constexpr Vec2 kPedestal = screenPoint(0.795f, 0.725f);
    static constexpr Rect kFigureArea{0.735f * wWidth, 0.30f * wHeight, 0.855f * wWidth, 0.67f * wHeight};

    enum class Direction { Left, Right };
    enum class Place { Figure, Profile };

    struct Layers {
        Group figure;
        Group profile;
    };
    struct Handlers {
        Callback<> bought;
        Callback<int> wantsGold;  ///< The player has too little, and has been told.
    };

    /// Starts on the first slot when the chosen one is not owned.
    CharacterCorner(const Kit& kit, const Layers& layers, SaveData& save, Checkout& checkout, Handlers handlers);

    Character shown() const { return characterInSlot(slot()); }
    bool isOwned() const { return chara().isOwned(); }

    void charaDraw();
    /// Draws the profile afresh, or takes it away.
    void showProfile(bool shown);

    void charaChange(Direction direction);
    void buyChara(Place place);
    void lvup();

private:
    int slot() const { return save_.player.charaNum; }
    CharaInfo& chara() const { return save_.player.chara(slot()); }
    /// False when it could not be kept, and so has not happened.
    bool raiseLevel(const std::string& sound);

    const Kit kit_;
    Group figureLayer_;
    SaveData& save_;
    Checkout& checkout_;
    Handlers handlers_;
    Profile profile_;
};

}  // namespace dashlings::menus
