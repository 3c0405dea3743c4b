#pragma once

#include <optional>
#include <utility>

#include "desktop/graphics/desktop_graphics.h"
#include "desktop/graphics/drawing.h"
#include "desktop/ui/line_editor.h"
#include "engine/platform/native_ui.h"

namespace dashlings::desktop {

class DesktopTextField final : public TextField {
public:
    /// `hint` shows while the field is empty.
    DesktopTextField(DesktopGraphics& graphics, Size size, std::u32string hint, Callback<InputPhase> onInput);

    Size size() const override { return size_; }
    void draw(const Rect& source, const Placement& placement) override;
    void touch(const TouchEvent& event) override;
    std::string text() const override;
    void setFocus(bool focused) override;

    /// Typing takes the focus: nobody at a keyboard expects to have to click first.
    void edit(const std::function<void(LineEditor&)>& change);
    void submit();
    bool isComposing() const { return !editor_.composition().empty(); }

    /// Where it has been drawn since the last call, in content units.
    std::optional<Rect> takeShownArea() { return std::exchange(shownArea_, std::nullopt); }
    void poll();

private:
    float widthOf(std::u32string_view text) const;
    /// Where the text begins: it is centred if it fits, and otherwise scrolled to keep the caret in sight.
    float textLeft() const;
    float caretOffset() const;
    bool isCaretLit() const;
    void restartBlinking();
    void paint(cairo_t* cairo) const;

    const Typeface& face_;
    Size size_;
    float fontSize_;
    std::u32string hint_;
    Callback<InputPhase> onInput_;
    std::vector<InputPhase> unreported_;
    LineEditor editor_;
    bool focused_ = false;
    int blinkFrame_ = 0;
    std::optional<Rect> shownArea_;
    Drawing drawing_;
};

}  // namespace dashlings::desktop
