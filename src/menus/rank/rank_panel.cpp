/*
 * Draws one ranking's panel: a clipped list that scrolls, and a fixed frame with the title and the
 * player's own row. The list's y is the scroll position, 0 at the top and negative further down.
 * scrollBy and isNearEnd both measure the list's present height, so their limits move along as
 * addRow makes it longer. The list rows and the own row use the same drawing helpers, which keeps
 * their columns in line.
 */
#include "menus/rank/rank_panel.h"

#include <algorithm>

#include <fmt/core.h>

#include "frame/images.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

constexpr float kPanelLeft = wCenterX;
/// A little more than the hole in the frame.
constexpr Rect kListWindow{kPanelLeft, 50, wWidth, 250};
constexpr Vec2 kTitlePlace{385, 29};
constexpr float kFirstRowY = 0.22f * wHeight;
constexpr float kRowHeight = 0.07f * wHeight;
constexpr float kOwnRowY = 259;
/// How much of a list stays below its top row's place when it is scrolled to its end.
constexpr float kHeightInView = 0.5f * wHeight;
constexpr float kHeightLeftNearEnd = 0.6f * wHeight;

void drawRank(const Group& parent, const std::string& rank, float y, Color color) {
    newLabel(parent, rank, {kPanelLeft + 0.06f * wWidth, y}, {.size = 15, .room = 36, .color = color});
}

void drawName(const Group& parent, const std::string& name, float y, Color color) {
    newLabel(parent, name, {kPanelLeft + 0.11f * wWidth, y},
             {.size = 13, .room = 100, .anchor = anchor::kLeft, .color = color});
}

void drawValue(const Group& parent, int value, float y, Color color) {
    newLabel(parent, std::to_string(value), {kPanelLeft + 0.4f * wWidth, y}, {.size = 15, .room = 60, .color = color});
}

}  // namespace

RankPanel::RankPanel(const Group& parent, int tab, const std::string& playerName) : group_(parent.newGroup()) {
    const Group window = group_.newGroup();
    // The clip sits on an outer group that stays still while list_ moves inside it. On list_
    // itself it would belong to the group that scrolls.
    window.setClip(kListWindow);
    list_ = window.newGroup();
    // The frame is added after the list window, whose clip is slightly larger than the frame's
    // hole.
    newArtwork(group_, fmt::format("image/ranking/waku{}.png", tab), kScreenCentre);
    newArtwork(group_, "image/ranking/title.png", kTitlePlace);
    drawName(group_, playerName, kOwnRowY, kBlack);
    setVisible(false);
}

void RankPanel::showTitle(const std::string& title) const {
    newLabel(group_, title, kTitlePlace, {.size = 8, .color = kBlack});
}

void RankPanel::showNoData() const {
    newLabel(list_, "NoData", kListWindow.centre(), {.size = 15});
}

void RankPanel::addRow(const std::string& name, int value) {
    // With three rows already counted, the next goes to 0.22 + 3 * 0.07 = 0.43 of wHeight. The
    // count carries on across pages, so later pages continue below the earlier rows.
    const float y = kFirstRowY + kRowHeight * ranks_.rowsCounted();
    drawRank(list_, std::to_string(ranks_.next(value)), y, kWhite);
    drawName(list_, name, y, kWhite);
    drawValue(list_, value, y, kWhite);
}

void RankPanel::showOwnRank(const std::string& rank) const {
    drawRank(group_, rank, kOwnRowY, kBlack);
}

void RankPanel::showOwnValue(int value) const {
    drawValue(group_, value, kOwnRowY, kBlack);
}

void RankPanel::scrollBy(float distance) const {
    const float overhang = list_.size().height - kHeightInView;
    // A list 0.8 of wHeight high has an overhang of 0.3, so its y stays between -0.3 * wHeight and
    // 0. A list that fits is not moved, and the test also keeps std::clamp from getting a lower
    // bound above its upper one.
    if (overhang > 0) list_.setY(std::clamp(list_.y() + distance, -overhang, 0.0f));
}

bool RankPanel::isNearEnd() const {
    // This limit is reached before the scrolling stops. A list 1.4 of wHeight high counts as near
    // its end beyond 0.8, while scrollBy lets it go to 0.9. A list no higher than 0.6 is never
    // near its end.
    const float overhang = list_.size().height - kHeightLeftNearEnd;
    return overhang > 0 && -list_.y() > overhang;
}

}  // namespace dashlings::menus
