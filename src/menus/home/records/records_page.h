#pragma once

#include <optional>
#include <string_view>

#include "frame/save/save_data.h"
#include "menus/home/checkout.h"
#include "menus/home/records/record_list.h"
#include "menus/home/records/reward_popup.h"

namespace dashlings::menus {

/// The records button with its badge, and the page on which rewards are collected.
class RecordsPage {
public:
    static constexpr std::string_view kButtonId = "bt_record";

    struct Layers {
        Group button;
        Group page;
        Group popup;
    };

    RecordsPage(const Kit& kit, const Layers& layers, SaveData& save, Checkout& checkout);

    bool isOpen() const { return list_.has_value(); }
    /// Opens the page.
    void recordDraw();
    void close();
    /// Works the records out afresh, and puts the number of waiting rewards on the badge.
    void recordNumCheck();

    /// For every touch while the page is open. True when it was the end of a drag.
    bool recordTap(const TouchEvent& event);

    /// Until the popup is closed the list is out of date, and must get no touches.
    bool showsReward() const { return popup_.isOpen(); }
    void getOpenClose();

private:
    struct Drag {
        float startY;
        float lastY;
    };

    void tapRow(int row);
    void collectRow(int row);

    const Kit kit_;
    Group pageLayer_;
    SaveData& save_;
    Checkout& checkout_;
    Button button_;
    Group badge_;
    RewardPopup popup_;
    RecordLists records_;
    std::optional<RecordList> list_;
    std::optional<Drag> drag_;
};

}  // namespace dashlings::menus
