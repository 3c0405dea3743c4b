/*
 * Shows one HTML page in a scrollable box and loads the pages it leads to. Requests, tapped links
 * and redirects all go into one queue, which poll() empties: each address is first offered to the
 * owner's callback, and a web address is then fetched unless that callback called stop(). Every
 * load and stop raises loadNumber_, which makes the replies to older loads worthless.
 */
#include "desktop/ui/desktop_web_view.h"

#include <cmath>
#include <utility>

#include "desktop/ui/theme.h"

namespace dashlings::desktop {
namespace {

constexpr int kMostRedirects = 5;
/// A finger that moves further than this is scrolling, not tapping.
constexpr float kTapSlack = 5;
constexpr float kScrollBarWidth = 4;

std::string noticePage(const std::string& text) {
    return "<body style='margin: 120px 20px 0; text-align: center; font-size: 16px; color: #33254A'>" + text;
}

}  // namespace

DesktopWebView::DesktopWebView(DesktopGraphics& graphics, Size size, std::string failureText,
                               Callback<const std::string&> onUrlRequest)
    : fonts_(graphics.fonts()),
      size_(size),
      failureText_(std::move(failureText)),
      onUrlRequest_(std::move(onUrlRequest)),
      drawing_(graphics, [this](cairo_t* cairo) { paint(cairo); }) {}

void DesktopWebView::touch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        finger_ = event.point;
        isDragging_ = false;
    } else if (event.phase == TouchPhase::Moved) {
        // finger_ stays at the starting point until the slack is exceeded, so small moves add up:
        // 3 and then 3 more make 6, and the page then scrolls by all 6.
        isDragging_ = isDragging_ || std::abs(event.point.y - finger_.y) > kTapSlack;
        if (isDragging_) scrollBy(std::exchange(finger_, event.point).y - event.point.y);
    } else if (!isDragging_ && page_ && Rect::at({}, size_).contains(event.point)) {
        if (const auto link = page_->linkAt(event.point + Vec2{0, scroll_})) request(resolveUrl(url_, *link));
    }
}

void DesktopWebView::scrollBy(float distance) {
    if (!page_) return;
    // The inner max keeps the upper bound from falling below 0 when the page is shorter than the
    // view. A page 900 high in a view of 400 scrolls from 0 to 500.
    scroll_ = std::clamp(scroll_ + distance, 0.0f, std::max(0.0f, page_->height() - size_.height));
    drawing_.invalidate();
}

void DesktopWebView::poll() {
    http_.poll();
    for (const Request& request : std::exchange(requests_, {})) {
        const int unstopped = loadNumber_;
        onUrlRequest_(request.url);
        if (loadNumber_ == unstopped && isWebAddress(request.url)) load(request);
    }
}

void DesktopWebView::load(const Request& request) {
    http_.get(request.url, [this, request, number = ++loadNumber_](const HttpReply& reply) {
        if (number == loadNumber_) receive(request, reply);
    });
}

void DesktopWebView::receive(const Request& request, const HttpReply& reply) {
    // The fifth redirect is the last one followed; the reply after it is shown even if it
    // redirects again.
    if (!reply.redirect.empty() && request.redirects < kMostRedirects) {
        requests_.push_back({reply.redirect, request.redirects + 1});
        return;
    }
    url_ = request.url;
    page_.emplace(fonts_, reply.event.isError ? noticePage(failureText_) : reply.event.response, size_);
    scroll_ = 0;
    drawing_.invalidate();
}

void DesktopWebView::paint(cairo_t* cairo) const {
    setColor(cairo, kCream);
    cairo_paint(cairo);
    if (!page_) return;
    page_->paint(cairo, scroll_);

    if (page_->height() <= size_.height) return;
    // For a page 1000 high in a view of 400, the thumb is 160 high and at full scroll runs from
    // 240 to 400.
    const float shown = size_.height / page_->height();
    const Rect thumb =
        Rect::at({size_.width - 2 * kScrollBarWidth, scroll_ * shown}, {kScrollBarWidth, size_.height * shown});
    fillBox(cairo, thumb, kScrollBarWidth / 2, kInk, 0.4f);
}

}  // namespace dashlings::desktop
