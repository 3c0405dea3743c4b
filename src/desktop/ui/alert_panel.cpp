/*
 * Shows an alert and tells which of its buttons was tapped. The constructor fits the texts, sizes
 * the box around them and places the buttons, whose boxes count from the panel's corner. After
 * that touch changes just which button looks pressed and invalidates the drawing, while draw adds
 * the dimming and the opening movement around it.
 */
#include "desktop/ui/alert_panel.h"

#include <cmath>
#include <utility>

#include "desktop/ui/theme.h"

namespace dashlings::desktop {
namespace {

constexpr float kWidth = 300;
constexpr float kPadding = 16;
constexpr float kTextWidth = kWidth - 2 * kPadding;
constexpr float kTallestMessage = 190;
constexpr float kGap = 10;
constexpr Size kButtonSize{120, 36};
constexpr float kLip = 4;
constexpr float kDimming = 0.55f;
constexpr int kOpeningFrames = 4;

/// In the largest size from `size` down at which it fits `height`; cut off if even small print does not.
TextBlock fitted(const Fonts& fonts, const std::string& text, float size, bool bold, Size room) {
    constexpr float kSmallPrint = 9;
    TextStyle style{size, kInk, bold, {room.width, 0}, TextAlign::Centre};
    // A title of size 18 is tried at 18, 17 and so on down to 10. At 9 the loop ends, and the text
    // is cut off below.
    for (; style.size > kSmallPrint; --style.size) {
        if (TextBlock block(fonts, text, style); block.size().height <= room.height) return block;
    }
    const float lineHeight = style.size * Typeface::kLineHeight;
    // Brought down to whole lines, less one: if a line is 12 high, a room of 30 holds two, so the
    // box becomes 23.
    style.box.height = std::floor(room.height / lineHeight) * lineHeight - 1;
    return {fonts, text, style};
}

}  // namespace

AlertPanel::AlertPanel(DesktopGraphics& graphics, const Alert& alert)
    : graphics_(graphics),
      title_(fitted(graphics.fonts(), alert.title, 18, true, {kTextWidth, 30})),
      message_(fitted(graphics.fonts(), alert.message, 14, false, {kTextWidth, kTallestMessage})),
      drawing_(graphics, [this](cairo_t* cairo) { paint(cairo); }) {
    const float textHeight = title_.size().height + kGap / 2 + message_.size().height;
    // The three paddings end up as 12 above the text, 16 between text and buttons and 20 under the
    // buttons, because the text starts a lip higher and the buttons sit a lip higher.
    box_ = Rect::around(kContentArea.centre(), {kWidth, std::ceil(textHeight + kButtonSize.height + 3 * kPadding)});
    addButtons(alert.buttons.empty() ? Alert{}.buttons : alert.buttons);
}

void AlertPanel::addButtons(const std::vector<std::string>& labels) {
    // Two labels get the full pitch of 130, as (268 + 10) / 2 = 139 is more. Three get 278 / 3,
    // about 92.7, so their buttons shrink to about 82.7.
    const float pitch = std::min(kButtonSize.width + kGap, (kTextWidth + kGap) / labels.size());
    const Size size{pitch - kGap, kButtonSize.height};
    // The last pitch includes a gap that no button follows, so it is added back before centring.
    // Two buttons start at (300 - 260 + 10) / 2 = 25 and end 25 from the right edge.
    Vec2 corner{(kWidth - pitch * labels.size() + kGap) / 2, box_.height() - kPadding - kLip - size.height};
    for (const std::string& label : labels) {
        buttons_.push_back(
            {fitted(graphics_.fonts(), label, 15, true, {size.width - kGap, 24}), Rect::at(corner, size)});
        corner.x += pitch;
    }
}

std::optional<int> AlertPanel::touch(const TouchEvent& event) {
    std::optional<int> under;
    for (int i = 0; i < std::ssize(buttons_); ++i) {
        if (buttons_[i].box.contains(event.point - Vec2{box_.left, box_.top})) under = i;
    }
    // The button under the start of the touch stays held until the finger lifts. Sliding off shows
    // it released, sliding back shows it pressed, and another button on the way does not react.
    if (event.phase == TouchPhase::Began) held_ = under;
    const auto pressed = under == held_ ? held_ : std::nullopt;
    const bool isLifted = event.phase == TouchPhase::Ended;
    if (isLifted) held_.reset();
    const auto shownPressed = isLifted ? std::nullopt : pressed;
    if (std::exchange(pressed_, shownPressed) != shownPressed) drawing_.invalidate();
    // A choice is reported just once, on lifting over the button where the touch began.
    return isLifted ? pressed : std::nullopt;
}

void AlertPanel::draw() {
    framesShown_ = std::min(framesShown_ + 1, kOpeningFrames);
    const float opened = static_cast<float>(framesShown_) / kOpeningFrames;
    // Over the four opening frames the panel is 9, 4, 1 and 0 below its place, while its opacity
    // goes up by a quarter each time.
    const float rise = (1 - opened) * (1 - opened) * kPadding;
    graphics_.fill(kInk, {kContentArea, {}, kDimming * opened});
    drawing_.draw({box_, {.origin = {0, rise}}, opened});
}

void AlertPanel::paint(cairo_t* cairo) const {
    paintPlate(cairo, Rect::at({}, box_.size()), 16, kCream, kCreamShade, kLip);
    const float top = kPadding - kLip;
    title_.paint(cairo, {kPadding, top});
    message_.paint(cairo, {kPadding, top + title_.size().height + kGap / 2});

    for (int i = 0; i < std::ssize(buttons_); ++i) {
        const bool isMain = i == 0;
        const Color shade = isMain ? kGoldShade : kCreamShade;
        const bool isPressed = pressed_ == i;
        Rect box = buttons_[i].box;
        // A pressed button loses its lip and its top moves down by as much, so it seems to sink.
        // The label is centred on the face and moves with it.
        if (isPressed) box.top += kLip;
        const Rect face = paintPlate(cairo, box, 12,
                                     isPressed ? shade
                                     : isMain  ? kGold
                                               : kWhite,
                                     shade, isPressed ? 0 : kLip);
        const Rect label = Rect::around(face.centre(), buttons_[i].label.size());
        buttons_[i].label.paint(cairo, {label.left, label.top});
    }
}

}  // namespace dashlings::desktop
