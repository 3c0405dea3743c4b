/*
 * Breaks a text into lines once, on construction, and paints them later. The constructor decodes
 * the bytes, splits them at newlines and hands each paragraph to addParagraph, which cuts off one
 * line at a time where firstLineLength says. The face that measures is the one that paints, so
 * breaks and indents agree with what is drawn. A box width or height of zero or less sets no
 * limit, and that side of the size comes from the lines instead.
 */
#include "desktop/graphics/text_block.h"

#include <ranges>

#include "desktop/graphics/shapes.h"
#include "desktop/graphics/utf8.h"

namespace dashlings::desktop {
namespace {

// The cut may fall inside a character, whose remaining bytes then each decode to U+FFFD.
constexpr std::size_t kMostBytes = 16384;

constexpr std::u32string_view kNeverStartsLine =
    U"、。，．・：；？！ー〜）」』】ぁぃぅぇぉっゃゅょァィゥェォッャュョ々,.!?)";
constexpr std::u32string_view kNeverEndsLine = U"（「『【(";

// Everything from U+3000 up counts, so Hangul and emoji may be parted too.
bool isJapanese(char32_t character) {
    return character >= 0x3000;
}

// A blank on either side settles it before the tables are asked. Otherwise one Japanese neighbour
// is enough: "a" and "あ" may part, "a" and "b" may not, and "あ" and "。" stay together.
bool mayBreakBetween(char32_t before, char32_t after) {
    if (before == U' ' || after == U' ') return true;
    return (isJapanese(before) || isJapanese(after)) && kNeverEndsLine.find(before) == kNeverEndsLine.npos &&
           kNeverStartsLine.find(after) == kNeverStartsLine.npos;
}

}  // namespace

TextBlock::TextBlock(const Fonts& fonts, std::string_view text, const TextStyle& style)
    : face_(&fonts.face(style.bold)), style_(style), size_(style.box) {
    std::u32string characters = decodeUtf8(text.substr(0, kMostBytes));
    std::erase(characters, U'\r');
    for (const auto paragraph : std::views::split(characters, U'\n'))
        addParagraph({paragraph.begin(), paragraph.end()});
    // Splitting an empty text yields no paragraph, but a block has at least one line.
    if (lines_.empty()) lines_.emplace_back();

    // Two lines at size 20 make 2 * 20 * 1.45 = 58.
    if (style.box.height <= 0) size_.height = lines_.size() * style.size * Typeface::kLineHeight;
    if (style.box.width <= 0) {
        for (const auto& line : lines_) size_.width = std::max(size_.width, face_->width(line, style.size));
    }
}

void TextBlock::addParagraph(std::u32string_view text) {
    for (std::size_t length; (length = firstLineLength(text)) < text.size();) {
        const std::u32string_view line = text.substr(0, length);
        // Blanks at the break are dropped. If the line has nothing else, npos + 1 wraps to 0 and
        // leaves it empty.
        lines_.emplace_back(line.substr(0, line.find_last_not_of(U' ') + 1));
        const std::size_t next = text.find_first_not_of(U' ', length);
        // Only blanks are left, and they get no line of their own.
        if (next == text.npos) return;
        text.remove_prefix(next);
    }
    lines_.emplace_back(text);
}

// In a box 30 wide with characters of 10, "ab cde" overflows at "c" and gives 3, the last place to
// break. Without such a place the line ends before the character that overflowed.
std::size_t TextBlock::firstLineLength(std::u32string_view text) const {
    if (style_.box.width <= 0) return text.size();
    std::size_t lastBreak = 0;
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && mayBreakBetween(text[i - 1], text[i])) lastBreak = i;
        width += face_->width(text.substr(i, 1), style_.size);
        // The first character is taken even if it is wider than the box. A length of 0 would keep
        // addParagraph in its loop for ever.
        if (i > 0 && width > style_.box.width) return lastBreak > 0 ? lastBreak : i;
    }
    return text.size();
}

void TextBlock::paint(cairo_t* cairo, Vec2 topLeft) const {
    const float share = style_.align == TextAlign::Left ? 0 : style_.align == TextAlign::Centre ? 0.5f : 1;
    setColor(cairo, style_.color);
    for (float top = 0; const std::u32string& line : lines_) {
        // A line that starts above the bottom edge is painted whole. At size 20 a height of 50
        // shows the lines at 0 and 29, but not the one at 58.
        if (top >= size_.height) break;
        const float indent = (size_.width - face_->width(line, style_.size)) * share;
        face_->paint(cairo, line, style_.size, topLeft + Vec2{indent, top});
        top += style_.size * Typeface::kLineHeight;
    }
}

}  // namespace dashlings::desktop
