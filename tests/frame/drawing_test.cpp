/*
 * Checks the drawing helpers for numbers, signs, the tap ring and sprite sheets by looking at what
 * the headless device has drawn. Numbers become groups of digit pictures, whose names and
 * positions can be read back. Sprites are cut from sheets that the cache keeps under their
 * picture's name, and they must go on playing after their sheet has been dropped from it. Time
 * passes only when a test runs the device, so the state of an animation can be predicted exactly.
 */
#include <gmock/gmock.h>

#include "frame/number_draw.h"
#include "frame/tap_effect.h"
#include "support/headless_device.h"

namespace dashlings::test {
namespace {

using ::testing::ElementsAreArray;

class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() {
        device.platform.graphics().madeUpPictures = {{"a", {40, 10}}, {"b", {40, 10}}, {"c", {40, 10}}};
        stage.setPosition({wCenterX, wCenterY});
    }

    /// What is shown, less the folder "image/ui/" and the ending.
    std::string characters() {
        // Takes off 9 characters in front and 4 behind: "image/ui/number/5.png" has 21, which
        // leaves 21 - 13 = 8, "number/5". A name shorter than 9 would make substr throw.
        std::string names;
        for (const Drawn& drawn : device.look()) names += drawn.name.substr(9, drawn.name.size() - 13) + ' ';
        return names;
    }

    SteppedClock clock;
    HeadlessDevice device{clock};
    Group stage = device.engine.stage().newGroup();
    Owner owner{device.engine};
    SpriteCache sprites{device.engine};
};

TEST_F(DrawingTest, DigitsStandWhereTheirAlignmentSays) {
    struct Case {
        int value;
        NumberFormat format;
        std::vector<float> centres;  ///< In character widths.
    };
    const Case cases[] = {{1234, {0.5f, 7}, {-4, -3, -2, -1}},
                          {12, {1, 5, NumberAlign::Center2, NumberStyle::Red}, {0.5f, 1.5f}},
                          {7, {1, 2, NumberAlign::Center}, {0}},
                          {100, {0.25f, 4, NumberAlign::Center}, {-0.5f, 0.5f, 1.5f}}};
    for (const auto& [value, format, expected] : cases) {
        std::vector<float> centres;
        for (const DisplayObject& digit : numberDraw(stage, value, format).children()) {
            // Dividing by the scaled width makes the expected values independent of the picture's
            // size. At scale 0.5 a digit whose x is minus two picture widths gives -4.
            centres.push_back(digit.x() / (digit.size().width * format.scale));
        }
        EXPECT_THAT(centres, ElementsAreArray(expected)) << value;
    }
}

TEST_F(DrawingTest, SignsHaveTheirOwnPicturesAndOnlyATextCanBeNegative) {
    NumberLabel label(stage, {}, {.scale = 0.1f});
    label.show(":.,$|+-()/5");
    EXPECT_EQ(characters(),
              "number/co number/pil number/com number/dol number/yen number/plus number/min number/k1 number/k2 "
              "number/sla number/5 ");
    // A negative number is drawn as 0, while the text above could show a minus sign.
    label.show(-5);
    numberDraw(stage, 1, {.style = NumberStyle::Red});
    numberDraw(stage, 2, {.style = NumberStyle::Countdown});
    EXPECT_EQ(characters(), "number/0 number_red/1 countdown/2 ");

    const DisplayObject zero = label.group().children().front();
    // The label already shows 0 for the -5, so this call must keep the digit. A new drawing would
    // remove the old object and empty the handle.
    label.show(0);
    EXPECT_TRUE(zero) << "An unchanged number was drawn again";
}

TEST_F(DrawingTest, TheTapRingHidesItselfAfterTheLastTap) {
    const Sprite ring = clickImgInit(sprites, stage, owner);
    EXPECT_FALSE(ring.isVisible());
    EXPECT_EQ(ring.scaledSize(), (Size{41, 41}));
    ring.setVisible(true);
    // The second tap comes 10 frames after the first and starts the run over. The ring is
    // therefore still visible after 20 frames, and hides one frame later.
    for (int tap = 0; tap < 2; ++tap) {
        ring.play();
        device.runFrames(10);
    }
    EXPECT_TRUE(device.shows("image/ui/tap.png"));
    device.runFrames();
    EXPECT_FALSE(ring.isVisible());
}

TEST_F(DrawingTest, ASheetKeepsItsFirstShapeAndEachSpriteItsOwnSequence) {
    // The sheet is not registered yet, so the handle comes back empty.
    EXPECT_FALSE(sprites.newSprite(stage, "a", "early", {}));
    sprites.newSpriteSet("a", {10, 10}, 1, 4);
    // Neither the new shape nor the lock is taken over: the frames below are still 10 wide, and
    // allDelete removes the sheet without force.
    sprites.newSpriteSet("a", {20, 10}, 1, 2, true);
    sprites.newSprite(stage, "a", "front", {1, 2, 1s}).play();
    sprites.newSprite(stage, "a", "back", {3, 2, 1s}).play();
    sprites.allDelete();
    device.runFor(600ms);

    EXPECT_FALSE(sprites.seekSeet("a"));
    ASSERT_EQ(device.look().size(), 2u);
    // At 600 ms of a 1 s run of two frames the second one is showing. Starting from 1 that is
    // frame 2, at x 10 to 20; starting from 3 it is frame 4, at x 30 to 40.
    EXPECT_EQ(device.look()[0].source, (Rect{10, 0, 20, 10}));
    EXPECT_EQ(device.look()[1].source, (Rect{30, 0, 40, 10}));
    EXPECT_EQ(device.platform.graphics().timesLoaded["a"], 1);
}

TEST_F(DrawingTest, ALockedSheetGoesOnlyByForce) {
    for (const std::string name : {"a", "b", "c"}) sprites.newSpriteSet(name, {10, 10}, 1, 4, name == "c");
    sprites.deleteSheet("a");
    sprites.deleteSheet("c");
    // The result is a position counted from 1 among the sheets that are left: b and c remain, so c
    // is second, and it moves up to 1 once b is gone.
    EXPECT_EQ(sprites.seekSeet("c"), 2);
    sprites.allDelete();
    EXPECT_EQ(sprites.seekSeet("c"), 1);
    sprites.allDelete(true);
    EXPECT_FALSE(sprites.seekSeet("c"));

    sprites.newSpriteSet("a", {10, 10}, 1, 4);
    // A second load shows that the picture was let go with its sheet; otherwise the count would
    // still be 1.
    EXPECT_EQ(device.platform.graphics().timesLoaded["a"], 2) << "The picture was never released";
}

TEST_F(DrawingTest, AListenerHearsEveryEndAndAHandlerOnlyTheFirst) {
    std::string notes;
    const Sequence twice{1, 4, 100ms, 2};
    const Sprite heard = sprites.newAnimation(stage, "a", {10, 10}, twice, owner.bind([&](SpritePhase phase) {
        if (phase == SpritePhase::End) notes += "heard ";
    }));
    const SpriteHandlers handlers{owner.bind([&] { notes += "loop "; }), owner.bind([&] { notes += "end "; })};
    const Sprite handled = sprites.newSprite(stage, "a", "twice", twice, handlers);
    for (int run = 0; run < 2; ++run) {
        heard.play();
        handled.play();
        // Long enough for both loops of the sequence to finish before the next run begins.
        device.runFor(300ms);
    }
    // The first run gives "loop heard end" and the second just "heard": the handlers are used up,
    // while the listener stays.
    EXPECT_EQ(notes, "loop heard end heard ");
}

}  // namespace
}  // namespace dashlings::test
