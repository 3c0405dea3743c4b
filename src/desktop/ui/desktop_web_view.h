#pragma once

#include "desktop/graphics/desktop_graphics.h"
#include "desktop/graphics/drawing.h"
#include "desktop/services/http_client.h"
#include "desktop/ui/html_page.h"
#include "engine/platform/native_ui.h"

namespace dashlings::desktop {

/// A tap follows a link and a drag scrolls.
class DesktopWebView final : public WebView {
public:
    /// `failureText` is shown in place of a page that cannot be loaded.
    DesktopWebView(DesktopGraphics& graphics, Size size, std::string failureText,
                   Callback<const std::string&> onUrlRequest);

    Size size() const override { return size_; }
    void draw(const Rect&, const Placement& placement) override { drawing_.draw(placement); }
    void touch(const TouchEvent& event) override;
    void request(const std::string& url) override { requests_.push_back({url}); }
    void stop() override { ++loadNumber_; }

    /// Downwards, in content units.
    void scrollBy(float distance);
    void poll();

private:
    struct Request {
        std::string url;
        int redirects = 0;  ///< How many led here.
    };

    void load(const Request& request);
    void receive(const Request& request, const HttpReply& reply);
    void paint(cairo_t* cairo) const;

    const Fonts& fonts_;
    Size size_;
    std::string failureText_;
    Callback<const std::string&> onUrlRequest_;
    std::vector<Request> requests_;
    int loadNumber_ = 0;  ///< A reply to any earlier load is dropped.

    std::string url_;
    std::optional<HtmlPage> page_;
    float scroll_ = 0;
    Vec2 finger_;
    bool isDragging_ = false;

    Drawing drawing_;
    HttpClient http_;  ///< Its own, so that a slow site holds up none of the game's requests.
};

}  // namespace dashlings::desktop
