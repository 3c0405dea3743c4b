/*
 * Turns requests to draw into a list of entries that tests can read. A loaded picture or rendered
 * text keeps a half-filled entry and a reference to the graphics, which must therefore outlive it.
 * Drawing it, like a fill, ends in `record`, which adds the final box and alpha.
 */
#include "support/headless_graphics.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/assets.h"

namespace dashlings::test {
namespace {

class RecordedPicture final : public Picture {
public:
    RecordedPicture(HeadlessGraphics& graphics, Drawn what, Size size)
        : graphics_(graphics), what_(std::move(what)), size_(size) {}

    Size size() const override { return size_; }
    void draw(const Rect& source, const Placement& placement) override {
        // The cut with the picture's area changes a frame that sticks out: in a picture 64 wide, a
        // frame from 48 to 80 is cut at 64 and fails.
        EXPECT_EQ(source.intersection(Rect::at({}, size_)), source) << what_.name << " is smaller than its frames";
        what_.source = source;
        graphics_.record(what_, placement);
    }

private:
    HeadlessGraphics& graphics_;
    Drawn what_;
    Size size_;
};

/// Roughly as the real font: Latin letters a little over half an em wide, all others a whole one.
Size estimateSize(const std::string& text, const TextStyle& style) {
    constexpr float kLineHeight = 1.45f;
    float widest = 0;
    float line = 0;
    int lines = 1;
    // Continuation bytes of UTF-8 add no width, so a character counts once, by its first byte: at
    // size 20, "a" adds 12 and "é" adds 20.
    for (const unsigned char byte : text) {
        if (byte == '\n') {
            line = 0;
            ++lines;
        } else if ((byte & 0xC0) != 0x80) {
            line += style.size * (byte < 0x80 ? 0.6f : 1);
        }
        // Breaks between characters, not words. At size 20 in a box 50 wide, four Latin letters
        // reach 48; the fifth makes 60 and starts a second line, where it counts as 20.
        if (style.box.width > 0 && line > style.box.width) {
            line = style.size;
            ++lines;
        }
        widest = std::max(widest, line);
    }
    return {style.box.width > 0 ? style.box.width : widest,
            style.box.height > 0 ? style.box.height : lines * style.size * kLineHeight};
}

}  // namespace

std::shared_ptr<Picture> HeadlessGraphics::loadPicture(const std::string& path) {
    ++timesLoaded[path];
    const auto size = madeUpPictures.contains(path) ? madeUpPictures[path] : pictureSize(path);
    if (!size) ADD_FAILURE() << "The assets lack " << path;
    // A made-up size of 0 gives null without failing the test.
    if (!size || *size == Size{}) return nullptr;
    return std::make_shared<RecordedPicture>(*this, Drawn{Drawn::Kind::Picture, path}, *size);
}

std::shared_ptr<Picture> HeadlessGraphics::renderText(const std::string& text, const TextStyle& style) {
    const Drawn what{.kind = Drawn::Kind::Text, .name = text, .color = style.color};
    return std::make_shared<RecordedPicture>(*this, what, estimateSize(text, style));
}

void HeadlessGraphics::fill(Color color, const Placement& placement) {
    record({.kind = Drawn::Kind::Fill, .color = color}, placement);
}

bool HeadlessGraphics::capture(const Rect&, const std::function<void()>& paint, Directory, std::string_view name) {
    // Afterwards the list holds the captured painting alone.
    drawn.clear();
    paint();
    captures.emplace_back(name);
    return true;
}

void HeadlessGraphics::record(Drawn what, const Placement& placement) {
    what.box = placement.transform.apply(placement.box);
    // The whole content area counts as no clip, so a box that reaches past the screen keeps its
    // full extent.
    if (clip_ != kContentArea) what.box = what.box.intersection(clip_);
    what.alpha = placement.alpha;
    drawn.push_back(std::move(what));
}

}  // namespace dashlings::test
