/*
 * Paints small pictures into a temporary folder and checks which files are written, kept, removed
 * or reported as failures. Successive runs in one test share a folder and a ledger, which is how a
 * later run can tell what changed. Other tests write an SVG sheet there and take parts out of it
 * by id, comparing the painted files or expecting an exception.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "painter/files.h"
#include "painter/paint.h"

namespace dashlings::art {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// GoogleTest builds a new fixture for each test, so each gets an empty folder of its own, and the
// destructor deletes it with whatever was painted there.
class Painter : public testing::Test {
protected:
    ~Painter() override { std::filesystem::remove_all(folder); }

    static std::filesystem::path newFolder() {
        // `mkdtemp` overwrites the six X's in place, so the name must be a writable string. The
        // pointer it returns leads into that string and becomes a path before the string is
        // destroyed.
        std::string name = testing::TempDir() + "painter-XXXXXX";
        return mkdtemp(name.data());
    }

    PartSheet sheetOf(const Svg& svg) {
        replaceFile(folder / "sheet.svg", document({8, 8}, svg));
        return PartSheet(folder / "sheet.svg");
    }

    PaintReport run(const Catalogue::Pictures& pictures) { return paint(pictures, folder, folder / "ledger"); }

    const std::filesystem::path folder = newFolder();
    const std::string dot = document({8, 8}, R"(<circle r="4"/>)");
    const std::string blot = document({8, 8}, R"(<circle r="6"/>)");
};

TEST_F(Painter, RedoesOnlyWhatChangedAndRemovesOnlyItsOwn) {
    replaceFile(folder / "tune.wav", "not a picture");
    EXPECT_EQ(run({{"a.png", dot}, {"b.png", dot}, {"c.png", dot}, {"old/d.png", dot}}).painted, 4);
    std::filesystem::remove(folder / "c.png");

    // Two are painted: b because its picture changed, and c because its file was deleted although
    // its picture did not. a is left alone, and old/d.png goes because it is no longer listed.
    const PaintReport report = run({{"a.png", dot}, {"b.png", blot}, {"c.png", dot}});
    EXPECT_EQ(report.painted, 2);
    EXPECT_NE(readFile(folder / "a.png"), readFile(folder / "b.png"));
    EXPECT_EQ(readFile(folder / "a.png"), readFile(folder / "c.png"));
    EXPECT_FALSE(exists(folder / "old/d.png"));
    EXPECT_TRUE(exists(folder / "tune.wav"));
}

TEST_F(Painter, ABadPictureFailsEveryTime) {
    // The second round shows that a failure is not remembered as finished work: the same bad
    // picture must be reported again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_THAT(run({{"good.png", dot}, {"bad.png", "<svg><g></svg>"}}).failures,
                    ElementsAre(HasSubstr("bad.png")));
    }
}

TEST_F(Painter, APartKeepsItsPaintAndReferencesButNotItsPlaceOnTheSheet) {
    const PartSheet sheet =
        sheetOf(R"svg(<defs><circle id="round" r="4" fill="red"/><use id="via" href="#round"/></defs>
        <g stroke="green"><g id="ball" transform="translate(99 99)"><use xlink:href="#via"/></g></g>)svg");
    // The part drops its own translate(99 99) but keeps the green stroke of the group around it.
    // The second copy swaps red for blue and is placed at 8, 8, which matches the circle drawn by
    // hand with cx and cy of 8.
    const Svg both = sheet.part("ball") + placed(sheet.part("ball", {{"red", "blue"}}), 8, 8);
    const Svg byHand = R"(<g stroke="green"><circle r="4" fill="red"/><circle cx="8" cy="8" r="4" fill="blue"/></g>)";

    run({{"parts.png", document({8, 8}, both)}, {"by-hand.png", document({8, 8}, byHand)}});
    EXPECT_EQ(readFile(folder / "parts.png"), readFile(folder / "by-hand.png"));
}

TEST_F(Painter, AFaultySheetIsRefused) {
    const PartSheet sheet = sheetOf(R"(<text id="label">{words}</text><use id="loose" href="#gone"/>)");
    EXPECT_THAT(sheet.part("label", {{"{words}", "Go"}}), Not(HasSubstr("words")));
    // The label is refused here because its placeholder is left unfilled, while the same part was
    // accepted above with a word given. The others fail on a reference to a missing id and on an
    // id the sheet lacks.
    for (const char* id : {"label", "loose", "unknown"}) EXPECT_THROW(sheet.part(id), std::runtime_error) << id;
    EXPECT_THROW(sheetOf(R"(<g id="twin"/><g id="twin"/>)"), std::runtime_error);
}

}  // namespace
}  // namespace dashlings::art
