/*
 * Draws and runs a single-line text field whose characters, caret and composition live in a
 * LineEditor. Touches and edits change that editor and queue the input phases they cause; only
 * poll() hands the queue to the callback, so the owner is never called from inside an edit.
 * Whatever changes focus, text or caret also restarts the blink, which invalidates the drawing.
 */
#include "desktop/ui/desktop_text_field.h"

#include "desktop/graphics/utf8.h"
#include "desktop/ui/theme.h"

namespace dashlings::desktop {
namespace {

constexpr float kMargin = 9;
constexpr float kCaretWidth = 1.5f;
constexpr int kBlinkFrames = 16;

}  // namespace

DesktopTextField::DesktopTextField(DesktopGraphics& graphics, Size size, std::u32string hint,
                                   Callback<InputPhase> onInput)
    : face_(graphics.fonts().bold),
      size_(size),
      fontSize_(size.height * 0.55f),
      hint_(std::move(hint)),
      onInput_(std::move(onInput)),
      drawing_(graphics, [this](cairo_t* cairo) { paint(cairo); }) {}

std::string DesktopTextField::text() const {
    return encodeUtf8(editor_.text());
}

void DesktopTextField::setFocus(bool focused) {
    if (std::exchange(focused_, focused) == focused) return;
    unreported_.push_back(focused ? InputPhase::Began : InputPhase::Ended);
    restartBlinking();
}

void DesktopTextField::touch(const TouchEvent& event) {
    if (event.phase != TouchPhase::Began) return;
    setFocus(true);
    if (isComposing()) return;
    const std::u32string_view text = editor_.text();
    const auto middleOf = [&](std::size_t i) {
        return (widthOf(text.substr(0, i)) + widthOf(text.substr(0, i + 1))) / 2;
    };
    // Counts the characters whose middle lies left of the finger, so the caret lands on the nearer
    // side of the one touched: with a character from 20 to 30, a touch at 24 goes before it and
    // one at 26 after it.
    std::size_t position = 0;
    while (position < text.size() && textLeft() + middleOf(position) < event.point.x) ++position;
    editor_.moveCaret(position);
    restartBlinking();
}

void DesktopTextField::edit(const std::function<void(LineEditor&)>& change) {
    setFocus(true);
    const std::u32string before = editor_.text();
    change(editor_);
    if (editor_.text() != before) unreported_.push_back(InputPhase::Editing);
    restartBlinking();
}

void DesktopTextField::submit() {
    // While composing, confirming belongs to the input method and submits nothing.
    if (focused_ && !isComposing()) unreported_.push_back(InputPhase::Submitted);
}

void DesktopTextField::poll() {
    // The queue is emptied before the first callback, so a phase that a callback causes waits for
    // the next poll instead of growing the vector being walked.
    for (const InputPhase phase : std::exchange(unreported_, {})) onInput_(phase);
}

void DesktopTextField::draw(const Rect&, const Placement& placement) {
    shownArea_ = placement.transform.apply(placement.box);
    // Repaints only when the caret turns on or off: it is lit for frames 0 to 15 and dark for 16
    // to 31.
    if (focused_ && ++blinkFrame_ % kBlinkFrames == 0) drawing_.invalidate();
    drawing_.draw(placement);
}

void DesktopTextField::restartBlinking() {
    blinkFrame_ = 0;
    drawing_.invalidate();
}

bool DesktopTextField::isCaretLit() const {
    return focused_ && blinkFrame_ / kBlinkFrames % 2 == 0;
}

float DesktopTextField::widthOf(std::u32string_view text) const {
    return face_.width(text, fontSize_);
}

float DesktopTextField::caretOffset() const {
    return widthOf(editor_.text().substr(0, editor_.caret())) + widthOf(editor_.composition());
}

float DesktopTextField::textLeft() const {
    const float centred = (size_.width - widthOf(editor_.text()) - widthOf(editor_.composition())) / 2;
    // Text too wide to centre keeps its start at the margin until the caret would pass the right
    // one. In a field 200 wide with a caret offset of 250 it begins at min(9, 200 - 9 - 250) =
    // -59, which puts the caret at 191.
    return centred >= kMargin ? centred : std::min(kMargin, size_.width - kMargin - caretOffset());
}

void DesktopTextField::paint(cairo_t* cairo) const {
    const Rect box = Rect::at({}, size_);
    const float radius = size_.height / 3;
    paintPlate(cairo, box, radius, focused_ ? kGold : kWhite, kWhite, 0);
    fillBox(cairo, box.inset(2 * kOutline), radius - 2 * kOutline, kWhite);
    clipTo(cairo, box.inset(2 * kOutline));

    const float top = (size_.height - fontSize_ * Typeface::kLineHeight) / 2;
    const std::u32string shown = std::u32string(editor_.text()).insert(editor_.caret(), editor_.composition());
    if (shown.empty() && !focused_) {
        setColor(cairo, kFadedInk);
        face_.paint(cairo, hint_, fontSize_, {(size_.width - widthOf(hint_)) / 2, top});
    }
    setColor(cairo, kInk);
    face_.paint(cairo, shown, fontSize_, {textLeft(), top});

    const Rect caret =
        Rect::around({textLeft() + caretOffset() + kCaretWidth / 2, size_.height / 2}, {kCaretWidth, fontSize_ * 1.1f});
    const Rect underline{caret.left - widthOf(editor_.composition()), caret.bottom - kCaretWidth, caret.left,
                         caret.bottom};
    fillBox(cairo, underline, 0, kBlue);
    if (isCaretLit()) fillBox(cairo, caret, kCaretWidth / 2, kBlue);
}

}  // namespace dashlings::desktop
