/*
 * Tests the display tree on a device without a screen: placing, stacking, clipping, picture
 * loading, touches and sprites. Pictures are made up from a name and a size, and a look at the
 * device lists what was drawn, with its box and opacity. Touches sent to the platform take effect
 * when frames are run, and time comes from a stepped clock.
 */
#include <gmock/gmock.h>

#include "support/headless_device.h"

namespace dashlings::test {
namespace {

using ::testing::ElementsAre;

class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() {
        // The picture without a size stands for a file that cannot be loaded.
        device.platform.graphics().madeUpPictures = {
            {"a", {40, 20}}, {"b", {40, 20}}, {"c", {40, 20}}, {"sheet", {30, 20}}, {"lost", {}}};
    }

    // The names come in drawing order, from back to front.
    std::vector<std::string> names() {
        std::vector<std::string> all;
        for (const Drawn& drawn : device.look()) all.push_back(drawn.name);
        return all;
    }

    Sprite newSprite(Sequence sequence) {
        // The sheet is 30 by 20 and a frame 10 by 10, so three fit in a row and a sequence can run
        // on into the second.
        const FrameSet frames{device.engine.display().picture("sheet"), {10, 10}, 2, 5, {{"run", sequence}}};
        const Sprite sprite = stage.newSprite(std::make_shared<FrameSet>(frames));
        sprite.prepare("run");
        return sprite;
    }

    SteppedClock clock;
    HeadlessDevice device{clock};
    Group stage = device.engine.stage();
    Owner owner{device.engine};
};

TEST_F(DisplayTest, PlacesAChildThroughItsAnchorAndItsParents) {
    const Group group = stage.newGroup();
    group.setPosition({100, 100}).setScale(2).setRotation(90).setAlpha(0.5f);
    group.newImage("a").setAnchor(anchor::kBottomLeft).setPosition({10, 0}).setAlpha(0.5f);

    const Drawn drawn = *device.find("a");
    // Hung by its bottom left corner at 10,0, the picture covers 10 to 50 across and -20 to 0
    // down. Doubled, that is 20 to 100 and -40 to 0. The quarter turn makes it 0 to 40 across and
    // 20 to 100 down, and the group's position adds 100 to both.
    EXPECT_NEAR(drawn.box.left, 100, 1e-3);
    EXPECT_NEAR(drawn.box.right, 140, 1e-3);
    EXPECT_NEAR(drawn.box.top, 120, 1e-3);
    EXPECT_NEAR(drawn.box.bottom, 200, 1e-3);
    EXPECT_EQ(drawn.alpha, 0.25f);
}

TEST_F(DisplayTest, AGroupEnclosesHiddenChildrenButNotEmptyGroups) {
    const Group group = stage.newGroup();
    group.newImage("a").setPosition({100, 100});
    group.newImage("b").setPosition({200, 100}).setScale(0.5f).setVisible(false);
    group.newGroup();
    // The first picture covers 80 to 120 across. The second, at half size, reaches 210 though it
    // is hidden. The empty group sits at 0,0 and would stretch the box to there if it counted.
    EXPECT_EQ(group.localBounds(), (Rect{80, 90, 210, 110}));
}

TEST_F(DisplayTest, Restacks) {
    const DisplayObject a = stage.newImage("a");
    const Group group = stage.newGroup();
    stage.newImage("b");
    const DisplayObject c = stage.newImage("c");

    // The stack was a, group, b, c and becomes c, group, b, a. The group keeps its place between c
    // and b, which is where a turns up once it is inserted.
    a.toFront();
    c.toBack();
    EXPECT_THAT(names(), ElementsAre("c", "b", "a"));
    group.insert(a);
    EXPECT_THAT(names(), ElementsAre("c", "a", "b"));
}

TEST_F(DisplayTest, SkipsWhatIsOffScreenHiddenOrClipped) {
    // Its right edge lies exactly on the screen's left edge, so nothing of it shows.
    stage.newImage("a").setPosition({-20, 100});
    stage.newImage("a").setVisible(false);
    const Group list = stage.newGroup();
    list.setClip({0, 0, 100, 100});
    // This one covers 110 to 130 down and misses the clip, which ends at 100. The next covers 90
    // to 110 and is cut at 100. The last stands outside the group, so the clip does not touch it.
    list.newImage("a").setPosition({50, 120});
    list.newImage("b").setPosition({50, 100});
    stage.newImage("c").setPosition({50, 120});

    EXPECT_THAT(names(), ElementsAre("b", "c"));
    EXPECT_EQ(device.find("b")->box.bottom, 100);
    EXPECT_EQ(device.find("c")->box.bottom, 130);
}

TEST_F(DisplayTest, HandlesOutliveTheirObjects) {
    const Group group = stage.newGroup();
    const DisplayObject image = group.newImage("a").setX(5);
    group.remove();

    EXPECT_FALSE(image);
    // Setters on a dead handle do nothing but can still be chained, and its position reads as 0.
    EXPECT_EQ(image.setX(7).toFront().x(), 0);
    EXPECT_FALSE(group.newImage("a"));
    stage.insert(image);
    EXPECT_TRUE(names().empty());
}

TEST_F(DisplayTest, DecodesAFileOnceWhileItIsInUse) {
    auto& timesLoaded = device.platform.graphics().timesLoaded;
    // "a" stays on the stage, so one load serves both rounds. "b" is kept until unused pictures
    // are released, which makes one load a round despite two uses. The failed load of "lost" is
    // remembered and not tried again.
    for (int round = 0; round < 2; ++round) {
        stage.newImage("a");
        stage.newImage("b").remove();
        stage.newImage("b").remove();
        EXPECT_FALSE(stage.newImage("lost"));
        device.engine.display().releaseUnusedPictures();
    }
    EXPECT_EQ(timesLoaded, (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"lost", 1}}));
}

TEST_F(DisplayTest, TouchesGoFrontToBackAndThenToTheScreen) {
    std::string order;
    const DisplayObject back = stage.newImage("a").setTouchHandler(owner.bind([&] { order += "back "; }));
    stage.newImage("b").setTouchHandler(owner.bind([&] { order += "hidden "; })).setVisible(false);
    const DisplayObject front = stage.newImage("c");
    front.setTouchHandler(owner.bind([&] {
        // The handler goes on after removing its own object, and the touch still has to reach the
        // picture behind.
        front.remove();
        order += "front ";
    }));
    owner.onTouch([&](const TouchEvent&) { order += "screen "; });

    device.platform.send(TouchEvent{TouchPhase::Began, {5, 5}});
    // This point is beside the pictures, which reach 20 to either side of 0,0, so only the screen
    // hears of it.
    device.platform.send(TouchEvent{TouchPhase::Ended, {50, 5}});
    device.runFrames();
    EXPECT_EQ(order, "front back screen screen ");
}

TEST_F(DisplayTest, AWidgetKeepsATouchThatBeganOnIt) {
    int seen = 0;
    owner.onTouch([&](const TouchEvent&) { ++seen; });
    stage.newWidget(device.platform.ui().newTextField({100, 20}, {})).setPosition({100, 100});

    device.platform.send(TouchEvent{TouchPhase::Began, {100, 100}});
    // The touch ends far from the field but began on it, so the owner hears of neither part.
    device.platform.send(TouchEvent{TouchPhase::Ended, {300, 300}});
    device.runFrames();
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(device.platform.ui().textField.lock()->focused);

    // A tap that begins elsewhere gives the owner both its parts.
    device.tap({300, 300});
    device.runFrames();
    EXPECT_EQ(seen, 2);
}

TEST_F(DisplayTest, ASequenceRunsAcrossRowsAndEndsOnItsLastFrame) {
    const Sprite sprite = newSprite({.first = 2, .count = 3, .duration = 300ms, .loops = 2});
    std::vector<SpritePhase> phases;
    sprite.setListener(owner.bind([&](SpritePhase phase) { phases.push_back(phase); }));
    sprite.play();

    EXPECT_EQ(device.find("sheet")->source, (Rect{20, 0, 30, 10}));
    // Each picture lasts 100 ms, a third of the sequence. Four frames lead into the second one,
    // which begins the lower row.
    device.runFrames(4);
    EXPECT_EQ(device.find("sheet")->source, (Rect{0, 10, 10, 20}));
    // Two rounds take 600 ms, so this goes well past the end. The sprite stays on its last
    // picture, and the last round reports End in place of Loop.
    device.runFor(1s);
    EXPECT_EQ(sprite.currentFrame(), 3);
    EXPECT_THAT(phases, ElementsAre(SpritePhase::Loop, SpritePhase::End));
}

TEST_F(DisplayTest, ASpriteMayRemoveItselfAtItsEnd) {
    const Sprite sprite = newSprite({.count = 2, .duration = 50ms, .loops = 1});
    sprite.setListener(owner.bind([&] {
        sprite.remove();
        // The removal counts at once, even inside the listener that belongs to the sprite.
        EXPECT_FALSE(sprite);
    }));
    sprite.play();
    device.runFrames(3);
    EXPECT_FALSE(sprite);
}

}  // namespace
}  // namespace dashlings::test
