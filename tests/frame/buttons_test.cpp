/*
 * Sends touches straight to a button registry and checks which id it answers with, which faces are
 * drawn and which callbacks run. A press or a slide changes faces and calls back but returns an
 * empty string; it is the lift that returns an id. The pictures are made up by the headless
 * graphics, so their names alone tell the faces apart.
 */
#include "frame/buttons.h"

#include <gmock/gmock.h>

#include "support/headless_device.h"

namespace dashlings::test {
namespace {

class ButtonsTest : public ::testing::Test {
protected:
    ButtonsTest() { device.platform.graphics().madeUpPictures = {{"up", {8, 8}}, {"down", {8, 8}}, {"off", {8, 8}}}; }

    Button add(const std::string& id, Vec2 position) {
        return bt.newButton(stage, {id, "up", "down", "off", {100, 50}, position});
    }
    std::string press(Vec2 point) { return bt.check({TouchPhase::Began, point}); }
    std::string slide(Vec2 point) { return bt.check({TouchPhase::Moved, point}); }
    std::string lift(Vec2 point) { return bt.check({TouchPhase::Ended, point}); }

    // Names come in drawing order, which is the order in which the buttons were added.
    std::string faces() {
        std::string names;
        for (const Drawn& drawn : device.look()) names += drawn.name + ' ';
        return names;
    }

    SteppedClock clock;
    HeadlessDevice device{clock};
    Group stage = device.engine.stage();
    ButtonRegistry bt;
};

TEST_F(ButtonsTest, TheNewestEnabledButtonUnderTheLiftedFingerAnswers) {
    add("bt_a", {100, 100});
    const Button b = add("bt_b", {150, 100});
    // At 100 by 50, bt_a covers x 50 to 150 and bt_b x 100 to 200, so this point lies on both.
    // Both go down, but the newer one answers the lift.
    EXPECT_EQ(press({120, 100}), "");
    EXPECT_EQ(faces(), "down down ");
    EXPECT_EQ(lift({120, 100}), "bt_b");
    EXPECT_EQ(faces(), "up up ");
    // This is the very corner of bt_a: the edges belong to the button, and x 49 is just outside.
    EXPECT_EQ(lift({50, 125}), "bt_a");
    EXPECT_EQ(lift({49, 100}), "");

    b.active(false);
    press({120, 100});
    EXPECT_EQ(faces(), "down off ");
    EXPECT_EQ(lift({120, 100}), "bt_a");
    EXPECT_EQ(faces(), "up off ");
}

TEST_F(ButtonsTest, AFingerThatSlidesOnPressesAndOneThatSlidesOffReleases) {
    std::string notes;
    const Owner owner(device.engine);
    const Button button = add("bt_a", {100, 100});
    button.setHitFunc(owner.bind([&] { notes += "hit "; }));
    button.setReleaseFunc(owner.bind([&] { notes += "release "; }));

    press({0, 0});
    // No release is noted for a move outside a button that is not pressed.
    slide({1, 1});
    slide({100, 100});
    // Every move inside calls the hit function again, hence two hits; leaving calls the release
    // function once.
    EXPECT_EQ(slide({101, 100}), "");
    EXPECT_EQ(faces(), "down ");
    slide({0, 0});
    slide({1, 1});
    EXPECT_EQ(faces(), "up ");
    EXPECT_EQ(notes, "hit hit release ");
}

TEST_F(ButtonsTest, TheHitBoxIgnoresFactorsParentsAndVisibility) {
    const Group moved = stage.newGroup();
    moved.setPosition({200, 200});
    const Button button =
        bt.newButton(moved, {.id = "bt_a", .normal = moved.newImage("up"), .size = {100, 50}, .factor = {2, 1}});
    // The drawn box is doubled in width and moved by the parent. Hits are still tested against 100
    // by 50 around the button's own position, so x 50 answers and 51 does not.
    EXPECT_EQ(device.find("up")->box, (Rect{100, 175, 300, 225}));

    press({0, 0});
    // The button has no pressed picture, so its face stays as it is.
    EXPECT_EQ(faces(), "up ");
    button.setVisible(false);
    EXPECT_EQ(lift({50, 0}), "bt_a");
    EXPECT_EQ(lift({51, 0}), "");
}

TEST_F(ButtonsTest, RemovedAndUnsetButtonsAreHarmless) {
    const Button removed = add("bt_a", {0, 0});
    removed.remove();
    removed.active();
    Button().setAvailable(true);
    EXPECT_EQ(lift({0, 0}), "");

    const Owner owner(device.engine);
    // Empties the registry while check is still going through it; afterwards no button is left to
    // answer the lift.
    add("bt_b", {0, 0}).setHitFunc(owner.bind([&] { bt.unsetButton(); }));
    add("bt_c", {0, 0});
    press({0, 0});
    EXPECT_EQ(lift({0, 0}), "");
}

}  // namespace
}  // namespace dashlings::test
