#pragma once

#include <memory>
#include <optional>
#include <string>

#include "desktop/graphics/typeface.h"

namespace dashlings::desktop {

/// A laid-out web page, one CSS pixel to the content unit. It shows text, colours and borders, and fetches nothing: no
/// pictures, style sheets or scripts.
class HtmlPage {
public:
    HtmlPage(const Fonts& fonts, const std::string& html, Size viewport);
    ~HtmlPage();

    float height() const;
    /// Paints the viewport, with the page moved up by `scroll`.
    void paint(cairo_t* cairo, float scroll) const;
    /// The address of the link at that point of the page, as it is written there.
    std::optional<std::string> linkAt(Vec2 point) const;

private:
    struct Layout;
    std::unique_ptr<Layout> layout_;
};

}  // namespace dashlings::desktop
