/*
 * Edits one short line of text. The caret stays between 0 and the text's length, and insert() is
 * the only way the text grows.
 */
#include "desktop/ui/line_editor.h"

#include "desktop/graphics/utf8.h"

namespace dashlings::desktop {
namespace {

std::u32string printable(std::string_view utf8, std::size_t room) {
    std::u32string characters = decodeUtf8(utf8);
    std::erase_if(characters, [](char32_t c) { return c < U' ' || (c >= 0x7F && c < 0xA0) || c == U'\uFFFD'; });
    return characters.substr(0, room);
}

}  // namespace

void LineEditor::insert(std::string_view utf8) {
    // The text never exceeds kLongest, so the difference cannot wrap around. With 60 characters in
    // the field, a paste of 10 keeps its first 4.
    const std::u32string added = printable(utf8, kLongest - text_.size());
    text_.insert(caret_, added);
    caret_ += added.size();
    composition_.clear();
}

void LineEditor::compose(std::string_view utf8) {
    composition_ = printable(utf8, kLongest);
}

void LineEditor::press(EditKey key) {
    if (!composition_.empty()) return;
    switch (key) {
        case EditKey::Left: return moveCaret(caret_ > 0 ? caret_ - 1 : 0);
        case EditKey::Right: return moveCaret(caret_ + 1);
        case EditKey::Home: return moveCaret(0);
        case EditKey::End: return moveCaret(text_.size());
        case EditKey::Backspace:
            if (caret_ > 0) text_.erase(--caret_, 1);
            return;
        // At the end of the text this erases nothing, as erase() accepts a position equal to the
        // size.
        case EditKey::Delete: text_.erase(caret_, 1); return;
    }
}

void LineEditor::moveCaret(std::size_t position) {
    caret_ = std::min(position, text_.size());
}

}  // namespace dashlings::desktop
