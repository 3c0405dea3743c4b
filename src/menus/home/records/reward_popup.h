/*
 * Shows a paid reward in a popup on a layer of its own, which close() empties.
 */
#pragma once

#include <string_view>

#include "frame/kit.h"
#include "menus/home/records/records.h"

namespace dashlings::menus {

/// Tells what a record has paid.
class RewardPopup {
public:
    static constexpr std::string_view kCloseId = "bt_moclose";

    RewardPopup(const Kit& kit, const Group& layer) : kit_(kit), layer_(layer) {}

    // Rests on the window's handle alone, which is empty until the first open().
    bool isOpen() const { return static_cast<bool>(window_); }
    void open(Reward reward);
    void close() { layer_.clear(); }

private:
    const Kit kit_;
    Group layer_;
    DisplayObject window_;
};

}  // namespace dashlings::menus
