/*
 * Tests how an owner ties callbacks to its lifetime: timed calls, frame listeners, transitions,
 * input handlers and bound replies. Most tests register callbacks that each add a word to a shared
 * string, run some frames on the stepped clock and compare the words. The string therefore shows
 * what ran, how often and in what order.
 */
#include <gmock/gmock.h>

#include "support/headless_device.h"

namespace dashlings::test {
namespace {

class OwnerTest : public ::testing::Test {
protected:
    auto note(std::string word) {
        return [this, word] { notes += word + ' '; };
    }

    SteppedClock clock;
    HeadlessDevice device{clock};
    // Centred on 0,0, so its position starts at zero.
    DisplayObject object = device.engine.stage().newRectangle({-5, -5, 5, 5}, kWhite);
    Owner owner{device.engine};
    std::string notes;
};

TEST_F(OwnerTest, AFrameRunsTouchesThenDueCallsThenListeners) {
    // Registered in another order than they must run. The first frame passes both 10 and 30 ms, so
    // the calls due in it are sorted by time.
    owner.everyFrame(note("frame"));
    owner.after(30ms, note("later"));
    owner.after(10ms, [&] {
        note("sooner")();
        // Though due at once, a call made from within a call waits for the next frame, so one that
        // keeps renewing itself cannot hold a frame up for ever.
        owner.after(0ms, note("next"));
    });
    owner.onTouch([&](const TouchEvent&) { note("touch")(); });
    device.platform.send(TouchEvent{TouchPhase::Began, {}});

    device.runFrames(2);
    EXPECT_EQ(notes, "touch sooner later frame next frame ");
}

TEST_F(OwnerTest, EverythingIsDroppedWithItsOwner) {
    auto visit = std::make_unique<Owner>(device.engine);
    // The owner is destroyed from inside one of its own calls. What it had planned must not run
    // after that, even if it is due in the same frame, and the reply that arrives later finds its
    // callback dead.
    visit->after(10ms, [&] { visit.reset(); });
    visit->after(20ms, note("call"));
    visit->transition(object, {.time = 10ms}, note("short transition"));
    visit->transition(object, {.delay = 50ms, .time = 50ms, .x = 100}, note("long transition"));
    visit->everyFrame(note("frame"));
    device.platform.http().latency = 50ms;
    device.platform.http().post({}, visit->bind(note("reply")));

    device.runFor(1s);
    EXPECT_EQ(notes, "");
    // The long transition was still in its delay, so the object has not moved.
    EXPECT_EQ(object.x(), 0);
}

TEST_F(OwnerTest, CancelAllKeepsTheOwnerUsable) {
    owner.after(10ms, note("old"));
    owner.cancelAll();
    owner.after(10ms, note("new"));
    device.runFrames();
    EXPECT_EQ(notes, "new ");
}

TEST_F(OwnerTest, ATransitionStartsFromWhereTheObjectIsAfterItsDelay) {
    owner.transition(object, {.delay = 100ms, .time = 200ms, .easing = Easing::InQuad, .x = 110}, note("done"));
    // Moved during the delay, so the transition has to start from 10 and not from 0.
    object.setPosition({10, 7});

    device.runFor(200ms);
    // After the delay, 100 of 200 ms have passed. InQuad turns that half into a quarter, and a
    // quarter of the way from 10 to 110 is 35. A start from 0 would give 27.5.
    EXPECT_NEAR(object.x(), 35, 1e-3);
    EXPECT_EQ(notes, "");
    device.runFor(100ms);
    // The end value is met exactly, and y, for which no target was given, stays at 7.
    EXPECT_EQ(object.position(), (Vec2{110, 7}));
    EXPECT_EQ(notes, "done ");
}

TEST_F(OwnerTest, ARemovedObjectTakesItsTransitionWithIt) {
    owner.transition(object, {.time = 100ms, .alpha = 0}, note("done"));
    object.remove();
    device.runFor(1s);
    // The transition's closing call is dropped as well, not made early.
    EXPECT_EQ(notes, "");
}

TEST_F(OwnerTest, AHandledKeyGoesNoFurther) {
    // Handlers run in the order they were added, so this one takes Back before the second can see
    // it and lets the other key pass.
    owner.onKey([](KeyEvent& event) { event.handled = event.key == Key::Back; });
    owner.onKey([&](KeyEvent& event) { note(event.key == Key::Back ? "back" : "other")(); });
    device.platform.send(KeyEvent{Key::Back, KeyPhase::Down});
    device.platform.send(KeyEvent{Key::Other, KeyPhase::Down});
    device.runFrames();
    EXPECT_EQ(notes, "other ");
}

TEST_F(OwnerTest, NoFrameRunsWhileSuspendedOrAfterExit) {
    owner.everyFrame(note("frame"));
    // Two frames are asked for after each event, but only those after Resume reach the listener,
    // which gives two words out of a possible six.
    for (const SystemEvent event : {SystemEvent::Suspend, SystemEvent::Resume, SystemEvent::Exit}) {
        device.platform.send(event);
        device.runFrames(2);
    }
    EXPECT_EQ(notes, "frame frame ");
    EXPECT_TRUE(device.engine.hasExited());
}

}  // namespace
}  // namespace dashlings::test
