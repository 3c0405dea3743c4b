#include "menus/top/news_window.h"

#include <algorithm>

#include "frame/images.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

constexpr std::string_view kLinkId = "bt_move";
constexpr std::string_view kPrevId = "bt_prev";
constexpr std::string_view kNextId = "bt_next";

constexpr Rect kWindow = Rect::around({wCenterX, 155}, {380, 270});
constexpr Size kBodyBox{0.8f * kWindow.width(), 0.46f * kWindow.height()};
constexpr Vec2 kLinkPlace{wCenterX, 259};
/// How much lower things sit when there is no link button under them.
constexpr float kDrop = 0.1f * kWindow.height();
constexpr Size kArrowPixels{72, 96};
constexpr float kBodySize = 14;

}  // namespace

NewsWindow::NewsWindow(const Kit& kit, const Group& parent) : kit_(kit), group_(parent.newGroup()) {
    newArtwork(group_, "image/news/window.png", kWindow.centre());
    link_ = kit.newButton(group_, kLinkId, "image/news/move.png", {590, 68}, kLinkPlace);
}

NewsWindow::NewsWindow(const Kit& kit, const Group& parent, const NewVersion& version) : NewsWindow(kit, parent) {
    const std::string text =
        "Version " + version.label +
        kit.run.pick(" が出来ました！\nバージョンアップして下さい。", " Released!\nPlease version up.");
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
        const float titleY = 88 + (news.url ? 0 : kDrop);
        newLabel(page, news.title, {wCenterX, titleY}, {.size = 18, .room = kBodyBox.width});
        page.newText(news.body, {.size = kBodySize, .box = kBodyBox})
            .setAnchor(anchor::kTop)
            .setPosition({wCenterX, titleY + 22});
    }

    const float arrowY = kWindow.centre().y + (anyLabel ? 0 : kDrop);
    kit.newButton(group_, kCloseId, "image/news/close.png", {76, 76}, {62, 58});
    prev_ = kit.newButton(group_, kPrevId, "image/news/prev.png", kArrowPixels, {kWindow.left, arrowY});
    next_ = kit.newButton(group_, kNextId, "image/news/next.png", kArrowPixels, {kWindow.right, arrowY});
    newsPageChange(0);
}

void NewsWindow::press(std::string_view id) {
    if (id == kLinkId) {
        const auto& url = pages_[newsPage_].url;
        if (url && isWebAddress(*url)) kit_.ui.openUrl(*url);
    } else if (id == kNextId || id == kPrevId) {
        kit_.se.click();
        newsPageChange(id == kNextId ? newsPage_ + 1 : newsPage_ - 1);
    }
}

Group NewsWindow::addPage(const std::optional<std::string>& linkLabel, const std::optional<std::string>& url) {
    const Group page = group_.newGroup();
    if (linkLabel && url) newLabel(page, *linkLabel, kLinkPlace - Vec2{0, 2}, {.size = 16, .room = 270});
    pages_.push_back({page, url});
    return page;
}

void NewsWindow::newsPageChange(std::size_t page) {
    newsPage_ = page;
    for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i].group.setVisible(i == page);
    link_.setAvailable(pages_[page].url.has_value());
    prev_.setAvailable(page > 0);
    next_.setAvailable(page + 1 < pages_.size());
}

}  // namespace dashlings::menus
