#pragma once

#include <string>

#include "engine/display_object.h"
#include "frame/store/store_wrapper.h"

namespace dashlings {

class Master;

/// Credits what the player pays for. It belongs to the master, so a purchase counts whatever screen is on by then.
class Purchases {
public:
    Purchases(Master& gm, std::string productIdPrefix) : gm_(gm), productIdPrefix_(std::move(productIdPrefix)) {}

    /// Makes `button` buy the product `index`, 1 to 6.
    void buyAct(const DisplayObject& button, int index);
    /// From now on, credits purchases that arrive unasked too. The save data must have been loaded.
    void acceptUnclaimed();

private:
    Callback<Payment&> successCallback();
    /// False when the credit could not be saved, and so was not given.
    bool success(const Payment& payment);
    void reportGold(int amount);
    void cancel();
    void miss();

    Master& gm_;
    std::string productIdPrefix_;
};

}  // namespace dashlings
