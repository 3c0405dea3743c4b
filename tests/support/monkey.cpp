/*
 * Puts random input into a device before a frame: first the alert, the text field and the store's
 * next outcome, then a burst of touches. The choices come from one seeded generator, so an added
 * or moved draw changes the run that follows.
 */
#include "support/monkey.h"

namespace dashlings::test {

void Monkey::meddle(HeadlessDevice& device) {
    HeadlessPlatform& platform = device.platform;
    if (!platform.ui().alerts.empty() && random_.oneIn(3)) answerAlert(platform.ui());
    if (const auto field = platform.ui().textField.lock()) field->typed = std::to_string(random_.roll(999)) + "ü";
    platform.store().outcome = random_.oneIn(20) ? Transaction::State::Purchased : Transaction::State::Cancelled;

    for (int touches = random_.roll(3); touches > 0; --touches) {
        // About half the touches stay on the last spot, even one from an earlier frame, so that a
        // place is hit repeatedly.
        if (!random_.oneIn(2)) finger_ = somewhere(device);
        if (random_.oneIn(5)) {
            platform.send(TouchEvent{static_cast<TouchPhase>(random_.between(0, 2)), finger_});
        } else {
            device.tap(finger_);
        }
    }
}

void Monkey::answerAlert(HeadlessUi& ui) {
    const auto& buttons = ui.alerts.front().buttons;
    // Without `mayExit`, an alert whose last button is Exit gets button 0.
    ui.closeAlert(buttons.back() == "Exit" && !mayExit ? 0 : random_.between(0, std::ssize(buttons) - 1));
}

/// Anywhere, or on something that is shown, which finds the small buttons.
Vec2 Monkey::somewhere(HeadlessDevice& device) {
    if (random_.oneIn(3)) return {random_.between(0, 480) * 1.0f, random_.between(0, 320) * 1.0f};
    const auto& drawn = device.look();
    return drawn.empty() ? Vec2{} : random_.pick(drawn).box.centre();
}

}  // namespace dashlings::test
