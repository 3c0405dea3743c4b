/*
 * Draws the records page as a scrolling list and turns a touch back into a row number. The
 * constructor lays out the ready entries first and then the pending ones, evenly spaced, so a row
 * number below the ready count is also an index into lists.ready. Past goals wait in toAppend_
 * until recordAddDraw() puts them at the end. Rows are placed at recordListY_, which moves down as
 * they are added, and scrollBy() has to follow because the scroll limit and the thumb depend on
 * their height.
 */
#include "menus/home/records/record_list.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "frame/images.h"
#include "menus/home/records/record_texts.h"
#include "menus/home/touch_area.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

/// Under the page's heading.
constexpr Rect kWindow{0, 50, wWidth, 270};
constexpr Rect kTapArea{0.05f * wWidth, 0.06f * wHeight, 0.55f * wWidth, 0.8125f * wHeight};
constexpr Rect kTrack = Rect::around({285, 160}, {8, 204});
constexpr float kCentreX = 150;
constexpr float kGiftX = 0.5f * wWidth;
// Centre of row 0 in the list's own coordinates; rowAt() and markPlace() both count from here.
constexpr float kFirstRowY = 0.3f * wHeight;
constexpr float kRowHeight = 0.18f * wHeight;
/// How much of the list stays below its top when it is scrolled to its end.
constexpr float kHeightInView = 0.5f * wHeight;

DisplayObject draw(const Group& parent, std::string_view picture, Vec2 position) {
    return newArtwork(parent, fmt::format("image/record/{}.png", picture), position);
}

// A daily goal shows count and target, such as 3/5. The others show the count alone, and a
// negative one reads 0.
std::string progressText(const RecordEntry& entry) {
    const bool isDaily = entry.goal.kind == Goal::Kind::DailyRaces || entry.goal.kind == Goal::Kind::DailyWins;
    return isDaily ? fmt::format("{}/{}", entry.progress, entry.goal.target)
                   : std::to_string(std::max(entry.progress, 0));
}

void drawReward(const Group& parent, Reward reward, Vec2 position) {
    // A map's amount is a stage number and not a quantity, so it gets no digits.
    if (reward.kind == Reward::Kind::Map) {
        draw(parent, "m_map", position);
        return;
    }
    draw(parent, reward.kind == Reward::Kind::Gold ? "m_gold" : "m_ticket", position);
    newDigits(parent, reward.amount, position + Vec2{8, 0}, {.scale = 0.35f, .room = 36, .style = NumberStyle::Red});
}

}  // namespace

RecordList::RecordList(const Group& parent, const RunState& run, const RecordLists& lists)
    : run_(run), toAppend_(lists.done), recordListY_(kFirstRowY) {
    draw(parent, "record_page", {153, 160});
    newImage(parent, "image/record/scroll_base.png", kTrack.size()).setPosition(kTrack.centre());
    thumb_ = draw(parent, "scroll_bar", kTrack.centre()).setAnchor(anchor::kTop);

    const Group window = parent.newGroup();
    window.setClip(kWindow);
    list_ = window.newGroup();
    rows_ = list_.newGroup();
    // Kept apart from rows_, so that a mark does not change height().
    marks_ = list_.newGroup();

    addEntries(lists.ready);
    addEntries(lists.pending);
    if (!toAppend_.empty()) {
        recordListY_ += 0.04f * wHeight;
        draw(rows_, "record_add", {kCentreX, recordListY_});
        recordListY_ += 0.22f * wHeight;
    }
    // Moves nothing, but sizes and places the thumb for the rows just drawn.
    scrollBy(0);
}

void RecordList::recordAddDraw() {
    if (toAppend_.empty()) return;
    for (const Goal goal : toAppend_) {
        drawGoal(goal, true, recordListY_);
        draw(rows_, "present_g", {kGiftX, recordListY_});
        recordListY_ += kRowHeight;
    }
    drawSeparator(recordListY_);
    // Emptied so that a later call adds nothing twice.
    toAppend_.clear();
    scrollBy(0);
}

void RecordList::scrollBy(float distance) {
    // The two daily records and the two ladders are always listed, and they alone are taller than the view.
    const float overhang = height() - kHeightInView;
    list_.setY(std::clamp(list_.y() + distance, -overhang, 0.0f));

    // A longer list gets a shorter thumb: rows 1.5 screen heights tall give 204 * 0.8 / 2 = 81.6.
    const float length = kTrack.height() * 0.8f * wHeight / (height() + kHeightInView);
    imgViewScale(thumb_, {kTrack.width(), length});
    // The thumb's free travel times the share scrolled, so at -overhang its lower end meets the
    // end of the track.
    thumb_.setY(kTrack.top + (kTrack.height() - length) * -list_.y() / overhang);
}

std::optional<int> RecordList::rowAt(Vec2 point) const {
    if (!isStrictlyInside(point, kTapArea)) return std::nullopt;
    // Rounds to the nearest row centre: 1.4 rows below the first is row 1, 1.6 is row 2. Without
    // the floor, the cast would turn -0.3 into row 0 instead of -1.
    return static_cast<int>(std::floor((point.y - list_.y() - kFirstRowY) / kRowHeight + 0.5f));
}

// In list coordinates, and right only for the evenly spaced entries, not for the past goals below
// the gap.
Vec2 RecordList::markPlace(int row) {
    return {kGiftX, kFirstRowY + kRowHeight * row - 26};
}

void RecordList::addEntries(const std::vector<RecordEntry>& entries) {
    for (const RecordEntry& entry : entries) {
        drawEntry(entry, recordListY_);
        recordListY_ += kRowHeight;
    }
    // Each row draws only the line above itself, so the last one needs this line below it.
    if (!entries.empty()) drawSeparator(recordListY_);
}

void RecordList::drawEntry(const RecordEntry& entry, float y) const {
    drawGoal(entry.goal, entry.state != RewardState::NotMet, y);
    if (entry.state == RewardState::Collected) {
        draw(rows_, "present_g", {kGiftX, y});
        return;
    }

    const Vec2 gift{kGiftX, y - 9};
    // Tested before the kind, so that a met purchase goal shows its present like any other.
    if (entry.state == RewardState::Ready) {
        draw(rows_, "present", gift);
    } else if (entry.goal.kind == Goal::Kind::Purchase) {
        draw(rows_, "present_n", gift);
    } else {
        newDigits(rows_, progressText(entry), gift, {.room = 72, .style = NumberStyle::Red});
    }
    drawReward(rows_, entry.reward, {kGiftX, y + 17});
}

void RecordList::drawGoal(Goal goal, bool isMet, float y) const {
    drawSeparator(y);
    draw(rows_, isMet ? "medal" : "medal_n", {0.08f * wWidth, y});
    newLabel(rows_, labelOf(goal, run_), {0.125f * wWidth, y},
             {.size = 11, .room = 146, .anchor = anchor::kLeft, .color = kInk});
}

/// Above the row at `y`.
void RecordList::drawSeparator(float y) const {
    draw(rows_, "record_line", {kCentreX, y - kRowHeight / 2});
}

}  // namespace dashlings::menus
