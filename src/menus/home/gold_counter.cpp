/*
 * Shows the gold and remembers the number on display, so that moneyAddDraw can approach a higher
 * sum frame by frame.
 */
#include "menus/home/gold_counter.h"

#include <algorithm>

#include "frame/bar.h"
#include "frame/images.h"

namespace dashlings::menus {
namespace {

constexpr float kRightEdge = 0.435f * wWidth;
constexpr float kDigitWidth = 18;
/// Each step covers this fraction of what is left to count.
constexpr int kStepDivisor = 20;
constexpr int kLeastStep = 3;

}  // namespace

GoldCounter::GoldCounter(const Group& parent, int money)
    : label_(parent, {kRightEdge + kDigitWidth / 2, bar::kDigitsY}, {.width = 7}) {
    show(money);
}

void GoldCounter::show(int money) {
    dispMoney_ = money;
    label_.show(money);
    // Back to full scale first, so that the shrinking for a long number does not linger on a
    // shorter one.
    shrinkToWidth(label_.group().setScale(1), bar::kGoldRoom);
}

void GoldCounter::moneyAddDraw(int money) {
    if (money <= dispMoney_) return;
    // With 1000 to go the step is 50; with 40 to go 40 / 20 = 2 is raised to 3, and min stops the
    // last step at the target.
    const int step = std::max((money - dispMoney_) / kStepDivisor, kLeastStep);
    show(std::min(dispMoney_ + step, money));
}

}  // namespace dashlings::menus
