#pragma once

#include <string>
#include <string_view>

namespace dashlings::desktop {

enum class EditKey { Left, Right, Home, End, Backspace, Delete };

/// The text of a field, its caret, and what an input method is composing there. Positions count characters.
class LineEditor {
public:
    static constexpr std::size_t kLongest = 64;

    /// Ends the composition. Control characters and whatever makes the text too long are left out.
    void insert(std::string_view utf8);
    /// Shown at the caret, but no part of the text until the input method inserts it.
    void compose(std::string_view utf8);
    /// While composing, the keys are the input method's.
    void press(EditKey key);
    void moveCaret(std::size_t position);

    const std::u32string& text() const { return text_; }
    const std::u32string& composition() const { return composition_; }
    std::size_t caret() const { return caret_; }

private:
    std::u32string text_;
    std::u32string composition_;
    std::size_t caret_ = 0;
};

}  // namespace dashlings::desktop
