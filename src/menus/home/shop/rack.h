#pragma once

#include <optional>
#include <string_view>

#include "frame/kit.h"
#include "frame/save/sections.h"
#include "menus/home/two_taps.h"

namespace dashlings::menus {

/// The clothes, or the shoes, that fit the shown character: a tab's pages of items.
class Rack {
public:
    static constexpr std::string_view kPrevId = "bt_item_prev";
    static constexpr std::string_view kNextId = "bt_item_next";

    enum class Slot { Clothes = 2, Shoes = 3 };

    Rack(Slot slot, PlayerSection& player) : slot_(slot), player_(player) {}

    EquipmentKind kind() const;
    Mark markFor(int number) const;
    /// The item that a button of this rack stands for.
    std::optional<int> itemOf(std::string_view buttonId) const;
    static Vec2 placeOf(int number);

    void wear(int number) { worn() = number; }
    void turnToFirstPage() { page_ = 1; }
    /// False when there is no such page.
    bool turn(int pages);

    void draw(const Kit& kit, const Group& layer) const;

private:
    int& worn() const;
    int pageCount() const;
    std::string buttonId(int number) const;
    void drawItem(const Kit& kit, const Group& layer, int number) const;
    void drawPageControls(const Kit& kit, const Group& layer) const;

    Slot slot_;
    PlayerSection& player_;
    int page_ = 1;
};

}  // namespace dashlings::menus
