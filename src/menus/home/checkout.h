#pragma once

#include <optional>
#include <string>

#include "frame/save/sections.h"
#include "menus/home/gold_counter.h"
#include "menus/home/two_taps.h"
#include "menus/kit.h"

namespace dashlings::menus {

/// Holds the home screen's one mark, and is the only place where the screen spends gold.
class Checkout {
public:
    Checkout(const Kit& kit, const Group& markLayer, DataSection& data, GoldCounter& counter)
        : kit_(kit), markLayer_(markLayer), data_(data), counter_(counter) {}

    /// Marked: the caller shows the mark. Committed: the price is paid, and the caller delivers and saves. Short of
    /// gold: the player has been told, and `afterShortage` runs when that alert is closed.
    TapOutcome tap(const Mark& mark, int price = 0, Callback<int> afterShortage = {});
    void clearMark();

    /// These stay until the mark is cleared or moved. A bubble lies in the mark layer unless it is given a `parent`.
    void showBubble(const std::string& sheet, Vec2 position, const Group& parent = {});
    void showOk(Vec2 position);

private:
    const Kit& kit_;
    Group markLayer_;
    DataSection& data_;
    GoldCounter& counter_;
    std::optional<Mark> beData_;
    DisplayObject markImage_;
};

}  // namespace dashlings::menus
