#pragma once

#include <optional>
#include <string>

#include "frame/kit.h"
#include "frame/save/save_data.h"
#include "menus/home/gold_counter.h"
#include "menus/home/two_taps.h"

namespace dashlings::menus {

/// Holds the home screen's one mark, and is the only place where the screen spends gold.
class Checkout {
public:
    Checkout(const Kit& kit, const Group& markLayer, SaveData& save, GoldCounter& counter)
        : kit_(kit), markLayer_(markLayer), save_(save), counter_(counter) {}

    /// Marked: the caller shows the mark. Committed: the price is paid, and the caller delivers and keeps it. Short of
    /// gold: the player has been told, and `afterShortage` runs when that alert is closed.
    TapOutcome tap(const Mark& mark, int price = 0, Callback<int> afterShortage = {});
    /// Saves what the last committed tap changed. When that cannot be done, all of it is undone, the price too.
    bool keep(std::initializer_list<Section> sections);
    void clearMark();

    /// These stay until the mark is cleared or moved. A bubble lies in the mark layer unless it is given a `parent`.
    void showBubble(const std::string& sheet, Vec2 position, const Group& parent = {});
    void showOk(Vec2 position);

private:
    const Kit kit_;
    Group markLayer_;
    SaveData& save_;
    GoldCounter& counter_;
    std::optional<Mark> beData_;
    /// As it was before the last committed tap.
    Sections before_;
    DisplayObject markImage_;
};

}  // namespace dashlings::menus
