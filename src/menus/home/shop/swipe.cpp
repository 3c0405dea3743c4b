/*
 * Notes when and where a touch began and judges the stroke at its end: it must take under 1000 ms
 * and cover more than 50 sideways.
 */
#include "menus/home/shop/swipe.h"

#include <cmath>
#include <utility>

namespace dashlings::menus {
namespace {

constexpr Millis kTooSlow = 1000ms;
constexpr float kTooShort = 50;

}  // namespace

int Swipe::pagesTurned(const TouchEvent& event, Millis now) {
    if (event.phase == TouchPhase::Began) start_ = {now, event.point.x};
    if (event.phase != TouchPhase::Ended || !start_) return 0;

    // Taking the start out means one beginning serves one end.
    const Start start = *std::exchange(start_, std::nullopt);
    const float distance = event.point.x - start.x;
    if (now - start.time >= kTooSlow || std::abs(distance) <= kTooShort) return 0;
    return distance < 0 ? 1 : -1;
}

}  // namespace dashlings::menus
