/*
 * Builds a window out of pages, each in a group of its own, which share one link button and one
 * pair of arrows. Both public constructors first run the private one for the frame and the link
 * button, then fill pages_ through addPage. newsPageChange shows one page and sets the shared
 * buttons to suit it, and press reads the address of the page that newsPage_ names.
 */
#include "menus/top/news_window.h"

#include <algorithm>

#include "frame/images.h"
#include "frame/util/text.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

constexpr std::string_view kLinkId = "bt_move";
constexpr std::string_view kPrevId = "bt_prev";
constexpr std::string_view kNextId = "bt_next";

constexpr Rect kWindow = Rect::around({wCenterX, 155}, {380, 270});
// About 304 by 124 units.
constexpr Size kBodyBox{0.8f * kWindow.width(), 0.46f * kWindow.height()};
constexpr Vec2 kLinkPlace{wCenterX, 259};
/// How much lower things sit when there is no link button under them.
constexpr float kDrop = 0.1f * kWindow.height();
constexpr Size kArrowPixels{72, 96};
constexpr float kBodySize = 14;
/// A longer body is set smaller, down to this size, and beyond that it is cut short.
constexpr float kSmallestBodySize = 10;
constexpr char kCutShort[] = "…";

// A height of 0 leaves the text free to grow downwards, and newBody measures that height to see
// whether it fits.
DisplayObject newBodyText(const Group& page, const std::string& text, float size) {
    return page.newText(text, {.size = size, .box = {kBodyBox.width, 0}});
}

/// The body at the largest size at which it fits its box, or as much of it as fits at the smallest.
DisplayObject newBody(const Group& page, const std::string& body) {
    // Tries 14, 13, 12, 11 and 10. A text that is too tall is removed before the next is made, or
    // it would stay on the page beneath it.
    for (float size = kBodySize; size >= kSmallestBodySize; --size) {
        const DisplayObject text = newBodyText(page, body, size);
        if (text.size().height <= kBodyBox.height) return text;
        text.remove();
    }
    std::vector<std::size_t> ends;  // of each character
    // Each entry is the byte offset just past a character, so a cut never splits one: "aé" gives 1
    // and 3.
    for (std::size_t end = 0; end < body.size(); ends.push_back(end)) end += utf8charbytes(body, end + 1);
    const auto shortened = [&](std::size_t characters) {
        std::string text = body.substr(0, characters == 0 ? 0 : ends[characters - 1]);
        // If nothing but blanks is left, find_last_not_of returns npos, and npos + 1 wraps to 0,
        // which erases the whole text.
        text.erase(text.find_last_not_of(" \n") + 1);
        return text + kCutShort;
    };
    const auto fits = [&](std::size_t characters) {
        const DisplayObject text = newBodyText(page, shortened(characters), kSmallestBodySize);
        const bool doesFit = text.size().height <= kBodyBox.height;
        text.remove();
        return doesFit;
    };
    // Binary search for the greatest number of characters that fits, which lies between least and
    // most throughout. It relies on a longer text never being less tall. Zero characters are taken
    // to fit without being measured.
    std::size_t least = 0;
    for (std::size_t most = ends.size(); least < most;) {
        // Rounds up so that the range always shrinks: with least 3 and most 4 it tries 4, while
        // rounding down would try 3 for ever.
        const std::size_t middle = (least + most + 1) / 2;
        fits(middle) ? least = middle : most = middle - 1;
    }
    return newBodyText(page, shortened(least), kSmallestBodySize);
}

}  // namespace

NewsWindow::NewsWindow(const Kit& kit, const Group& parent) : kit_(kit), group_(parent.newGroup()) {
    newArtwork(group_, "image/news/window.png", kWindow.centre());
    link_ = kit.newButton(group_, kLinkId, "image/news/move.png", {590, 68}, kLinkPlace);
}

NewsWindow::NewsWindow(const Kit& kit, const Group& parent, const NewVersion& version) : NewsWindow(kit, parent) {
    const std::string text =
        "Version " + version.label +
        kit.run.pick(" が出来ました！\nバージョンアップして下さい。", " Released!\nPlease version up.");
    // The arrows are not made for this notice, so newsPageChange, which sets them, is not called.
    // newsPage_ is already 0, the index of this only page.
    addPage(kit.run.pick("バージョンアップ", "Version up"), version.url)
        .newText(text, {.size = kBodySize, .box = {kBodyBox.width, 0}, .align = TextAlign::Centre})
        .setPosition({wCenterX, 150});
}

NewsWindow::NewsWindow(const Kit& kit, const Group& parent, const std::vector<NewsPage>& newsList)
    : NewsWindow(kit, parent) {
    const bool anyLabel =
        std::ranges::any_of(newsList, [](const NewsPage& news) { return news.linkLabel.has_value(); });
    for (const NewsPage& news : newsList) {
        const Group page = addPage(news.linkLabel, news.url);
        // The address decides, not the label: the title sits at 88 with one and at 115 without.
        const float titleY = 88 + (news.url ? 0 : kDrop);
        newLabel(page, news.title, {wCenterX, titleY}, {.size = 18, .room = kBodyBox.width});
        newBody(page, news.body).setAnchor(anchor::kTop).setPosition({wCenterX, titleY + 22});
    }

    // The arrows serve every page and are placed once, at 155 if at least one page has a label and
    // otherwise at 182.
    const float arrowY = kWindow.centre().y + (anyLabel ? 0 : kDrop);
    kit.newButton(group_, kCloseId, "image/news/close.png", {76, 76}, {62, 58});
    prev_ = kit.newButton(group_, kPrevId, "image/news/prev.png", kArrowPixels, {kWindow.left, arrowY});
    next_ = kit.newButton(group_, kNextId, "image/news/next.png", kArrowPixels, {kWindow.right, arrowY});
    // Has to come last, as it reads the first page and sets all three shared buttons.
    newsPageChange(0);
}

void NewsWindow::press(std::string_view id) {
    if (id == kLinkId) {
        const auto& url = pages_[newsPage_].url;
        // The address comes from a server row, so it is opened only if it passes as a web address.
        if (url && isWebAddress(*url)) kit_.ui.openUrl(*url);
    } else if (id == kNextId || id == kPrevId) {
        kit_.se.click();
        newsPageChange(id == kNextId ? newsPage_ + 1 : newsPage_ - 1);
    }
}

Group NewsWindow::addPage(const std::optional<std::string>& linkLabel, const std::optional<std::string>& url) {
    const Group page = group_.newGroup();
    // A label without an address is not drawn.
    if (linkLabel && url) newLabel(page, *linkLabel, kLinkPlace - Vec2{0, 2}, {.size = 16, .room = 270});
    pages_.push_back({page, url});
    return page;
}

void NewsWindow::newsPageChange(std::size_t page) {
    newsPage_ = page;
    for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i].group.setVisible(i == page);
    link_.setAvailable(pages_[page].url.has_value());
    // press steps by one without checking bounds, so both ends of the list rest on these two
    // lines.
    prev_.setAvailable(page > 0);
    next_.setAvailable(page + 1 < pages_.size());
}

}  // namespace dashlings::menus
