/*
 * Draws with the desktop graphics into bitmaps in memory and compares the exact colours. Each test
 * first writes its own small PNG pictures into a scratch folder, then loads them through the
 * display or straight from the graphics. Flat colours are used on purpose: any seam, blended edge
 * or neighbouring frame adds a colour to the set and fails the comparison.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "desktop/graphics/desktop_graphics.h"
#include "desktop/graphics/software_canvas.h"
#include "desktop/services/disk_files.h"
#include "engine/display.h"
#include "support/scratch_directory.h"
#include "support/stepped_clock.h"

namespace dashlings::desktop {
namespace {

using Pixels = std::set<std::uint32_t>;

// Alpha is the highest byte, then red, green and blue. A pixel of 0 is clear, as is a screen on
// which nothing was drawn.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

struct DrawingTest : testing::Test {
    // Asks `color` for each pixel, row by row: with a width of 30, pixel 31 is x 1, y 1. The file
    // must be written before the picture is loaded.
    void makePicture(const std::string& name, int width, int height,
                     const std::function<std::uint32_t(int, int)>& color) {
        const Bitmap bitmap(width, height);
        for (int i = 0; i < width * height; ++i) bitmap.row(i / width)[i % width] = color(i % width, i / width);
        cairo_surface_write_to_png(bitmap.surface(), (scratch.path() / name).c_str());
    }

    // What `paint` draws through `graphics` ends up in the returned bitmap. The other overload
    // paints the whole display this way.
    Bitmap screen(int width, int height, const std::function<void()>& paint) {
        Bitmap bitmap(width, height);
        SoftwareCanvas canvas(bitmap);
        graphics.paintOn(canvas, paint);
        return bitmap;
    }
    Bitmap screen(int width = 960, int height = 640) {
        return screen(width, height, [this] { display.draw(); });
    }

    static Pixels colorsOf(const Bitmap& bitmap) {
        Pixels colors;
        for (int y = 0; y < bitmap.height(); ++y) colors.insert(bitmap.row(y), bitmap.row(y) + bitmap.width());
        return colors;
    }

    // The folder comes first because the members below take its path, and so it is also the last
    // to go.
    test::ScratchDirectory scratch;
    DiskFiles files{scratch.path(), scratch.path()};
    DesktopGraphics graphics{scratch.path(), files};
    test::SteppedClock clock;
    Display display{graphics, clock};
    Group stage = display.stage();
};

TEST_F(DrawingTest, ScrollingTilesLeaveNoSeam) {
    makePicture("tile.png", 200, 8, [](int, int) { return kRed; });
    const Group course = stage.newGroup();
    // The tiles are 200 * 0.5 = 100 units wide and stand 100 apart, so they just touch, with
    // joints at fractions of a unit. Near 16000 a float has steps of about 0.001, which makes gaps
    // from rounding likely.
    for (int i = 0; i < 8; ++i) course.newImage("tile.png").setScale({0.5f, 40}).setPosition({16050.3f + 100 * i, 160});
    for (const int width : {960, 1237}) {
        // The small step moves the joints through many fractions of a pixel, and the width of 1237
        // gives a scale that is not whole.
        for (float x = 16100; x < 16110; x += 0.013f) {
            course.setX(-x);
            ASSERT_EQ(colorsOf(screen(width, 8)), Pixels{kRed}) << width << " pixels wide, at " << x;
        }
    }
}

TEST_F(DrawingTest, ASharperTwinIsDrawnAtTheOriginalsSize) {
    makePicture("sheet.png", 30, 10, [](int, int) { return kRed; });
    const auto middleFrame = [&](int twinWidth) {
        // In a twin of double size a frame is 20 pixels wide, so just the middle one is green. The
        // frame is still asked for in the original's units, 10 to 20.
        makePicture("sheet@2x.png", twinWidth, 20, [](int x, int) { return x / 20 == 1 ? kGreen : kOpaqueWhite; });
        const auto sheet = graphics.loadPicture("sheet.png");
        EXPECT_EQ(sheet->size(), (Size{30, 10}));
        return colorsOf(screen(96, 64, [&] { sheet->draw({10, 0, 20, 10}, {kContentArea}); }));
    };
    EXPECT_EQ(middleFrame(60), Pixels{kGreen});
    EXPECT_EQ(middleFrame(50), Pixels{kRed}) << "a twin of another size is no twin";
}

TEST_F(DrawingTest, AFrameShowsNothingOfItsNeighbours) {
    makePicture("sheet.png", 30, 10, [](int x, int) { return x / 10 == 1 ? kGreen : kRed; });
    const auto sheet = graphics.loadPicture("sheet.png");
    // The negative scale mirrors the frame, which swaps the sides where a neighbour could show.
    for (const float scale : {0.1f, 0.5f, 3.3f, -3.3f}) {
        const Placement placement{{0, 0, 10, 10}, Transform::of({100.3f, 100.3f}, {scale, scale}, 0)};
        EXPECT_EQ(colorsOf(screen(960, 640,
                                  [&] {
                                      sheet->draw({10, 0, 20, 10}, placement);
                                  })),
                  (Pixels{0, kGreen}))
            << scale;
    }
}

TEST_F(DrawingTest, FilteredEdgesHaveNoDarkFringe) {
    // Squares of 5 pixels, white and clear in turn. Drawn over white they must vanish; if
    // filtering mixed in the black of the clear pixels, their edges would turn grey.
    makePicture("dots.png", 64, 64, [](int x, int y) { return (x / 5 + y / 5) % 2 ? kOpaqueWhite : 0; });
    stage.newRectangle(kContentArea, kWhite);
    stage.newImage("dots.png").setPosition({100, 100}).setScale(1.7f);
    stage.newImage("dots.png").setPosition({300, 100}).setRotation(20).setAlpha(0.5f);
    EXPECT_EQ(colorsOf(screen()), Pixels{kOpaqueWhite});
}

TEST_F(DrawingTest, SkippingTheClearPartsLosesNoPixelEvenFlipped) {
    // Nearly all is clear except the lower right and a single red pixel at (31, 64), which a
    // careless search for the used area would miss.
    const auto color = [](int x, int y) { return x > 60 && y > 90 ? kGreen : x == 31 && y == 64 ? kRed : 0; };
    makePicture("corner.png", 150, 170, color);
    // At half scale the picture is 75 by 85 units, so this centre puts its corner at (0, 0). With
    // two screen pixels to a unit, each picture pixel meets exactly one on the screen.
    const DisplayObject image = stage.newImage("corner.png").setPosition({37.5f, 42.5f});
    for (const bool isFlipped : {false, true}) {
        image.setScale({isFlipped ? -0.5f : 0.5f, 0.5f});
        const Bitmap shown = screen();
        for (int i = 0; i < 150 * 170; ++i) {
            const int x = i % 150;
            ASSERT_EQ(shown.row(i / 150)[x], color(isFlipped ? 149 - x : x, i / 150)) << i;
        }
    }
}

TEST_F(DrawingTest, OddPicturesTextsAndScalesAreHarmless) {
    makePicture("cut.png", 300, 300, [](int x, int y) { return kRed + x * y; });
    // The first 100 bytes still hold the PNG header with the size, but the pixels are cut off.
    // Whether or not such an image is made, nothing of it may show.
    std::filesystem::resize_file(scratch.path() / "cut.png", 100);
    std::ofstream(scratch.path() / "words.png") << "This is not a picture at all.";
    EXPECT_FALSE(stage.newImage("missing.png"));
    EXPECT_FALSE(stage.newImage("words.png"));
    stage.newImage("cut.png");
    EXPECT_EQ(colorsOf(screen()), Pixels{0});

    makePicture("tile.png", 8, 8, [](int, int) { return kRed; });
    // An ordinary scale comes last, so there is something plain to draw after the odd ones.
    for (const float scale : {0.0f, 1e-9f, 1e9f, std::numeric_limits<float>::quiet_NaN(), 1.0f}) {
        for (const float degrees : {0, 30}) {
            const Group group = stage.newGroup();
            group.setScale(scale).setRotation(degrees).setPosition(kContentArea.centre());
            group.newImage("tile.png");
            group.newRectangle({0, 0, 9, 9}, kWhite);
            // An empty text, one with an invalid byte and a zero inside, and one of 1048576
            // letters. The length 3 is given because the string would otherwise end at the zero.
            for (const std::string& text : {std::string(), std::string("\xFF\0x", 3), std::string(1 << 20, 'W')})
                group.newText(text, {});
        }
    }
    EXPECT_TRUE(colorsOf(screen()).contains(kOpaqueWhite));
}

TEST_F(DrawingTest, SavesAnObjectAsAPicture) {
    ASSERT_TRUE(display.save(stage.newRectangle({10, 20, 40, 30}, {255, 0, 0}), Directory::Documents, "saved.png"));
    const auto saved = Bitmap::loadPng(scratch.path() / "saved.png");
    // The picture is cut to the object: 30 by 10 units at two pixels each.
    EXPECT_EQ(saved->size(), (Size{60, 20}));
    EXPECT_EQ(colorsOf(*saved), Pixels{kRed});
}

}  // namespace
}  // namespace dashlings::desktop
