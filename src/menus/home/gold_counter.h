#pragma once

#include "frame/number_draw.h"

namespace dashlings::menus {

/// The gold on the bottom bar. It counts up to what is won, and drops at once to what is left after spending.
class GoldCounter {
public:
    GoldCounter(const Group& parent, int money);

    void show(int money);
    /// One frame's step towards `money`, if that is more than is shown.
    void moneyAddDraw(int money);

private:
    NumberLabel label_;
    int dispMoney_ = 0;
};

}  // namespace dashlings::menus
