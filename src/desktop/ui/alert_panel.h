#pragma once

#include <optional>

#include "desktop/graphics/desktop_graphics.h"
#include "desktop/graphics/drawing.h"
#include "desktop/graphics/text_block.h"
#include "engine/platform/native_ui.h"

namespace dashlings::desktop {

/// One alert, in the middle of the dimmed screen.
class AlertPanel {
public:
    AlertPanel(DesktopGraphics& graphics, const Alert& alert);
    AlertPanel(const AlertPanel&) = delete;
    AlertPanel& operator=(const AlertPanel&) = delete;

    /// Gives a button's index when the finger has come down on it and is lifted there.
    std::optional<int> touch(const TouchEvent& event);
    bool offersChoice() const { return buttons_.size() > 1; }
    void draw();

private:
    struct Button {
        TextBlock label;
        Rect box;  ///< Within the panel.
    };

    void addButtons(const std::vector<std::string>& labels);
    void paint(cairo_t* cairo) const;

    DesktopGraphics& graphics_;
    TextBlock title_;
    TextBlock message_;
    Rect box_;
    std::vector<Button> buttons_;
    std::optional<int> held_;     ///< The button the finger came down on.
    std::optional<int> pressed_;  ///< The same, while the finger is still over it.
    int framesShown_ = 0;
    Drawing drawing_;
};

}  // namespace dashlings::desktop
