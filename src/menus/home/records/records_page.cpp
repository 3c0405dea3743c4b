/*
 * Runs the records button, its badge and the page behind it. Opening the page checks the records
 * and draws them, and recordTap() then turns touches into scrolling or a tap on a row. A tap that
 * commits a ready row pays it and opens the popup. The list on screen stays out of date until
 * getOpenClose() rebuilds the page.
 */
#include "menus/home/records/records_page.h"

#include <cmath>
#include <utility>

#include "frame/game_day.h"
#include "frame/images.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

/// A finger that has moved less than this up or down has tapped.
constexpr float kDragDistance = 5;
/// The list runs a little ahead of the finger.
constexpr float kDragGain = 1.1f;

}  // namespace

RecordsPage::RecordsPage(const Kit& kit, const Layers& layers, SaveData& save, Checkout& checkout)
    : kit_(kit),
      pageLayer_(layers.page),
      save_(save),
      checkout_(checkout),
      button_(kit.newButton(layers.button, kButtonId, "image/menu/bt_record.png", {122, 106}, {437, 0.188f * wHeight})),
      badge_(layers.button.newGroup()),
      popup_(kit, layers.popup) {
    const Size size = button_.hitSize();
    // Towards the button's upper right corner, as y grows downwards.
    badge_.setPosition(button_.position() + Vec2{size.width, -size.height} * 0.42f);
    recordNumCheck();
}

void RecordsPage::recordDraw() {
    // tapRow() uses row numbers as indexes into records_, so the list is drawn from a fresh check.
    recordNumCheck();
    list_.emplace(pageLayer_, kit_.run, records_);
}

void RecordsPage::close() {
    pageLayer_.clear();
    list_.reset();
    drag_.reset();
    recordNumCheck();
}

void RecordsPage::recordNumCheck() {
    records_ = recordCheck(save_, dayBoundsAt(kit_.clock, kit_.run.serverTime(kit_.clock)).day);
    // Saved at once, because a rating that falls later could not prove the milestone again.
    if (records_.reachedMilestone) save_.save(Section::Record);

    badge_.clear();
    const int waiting = std::ssize(records_.ready);
    if (waiting == 0) return;
    newArtwork(badge_, waiting < 10 ? "image/record/rec1.png" : "image/record/rec2.png", {});
    newDigits(badge_, waiting, {}, {.scale = 0.32f, .style = NumberStyle::Red});
}

bool RecordsPage::recordTap(const TouchEvent& event) {
    const float y = event.point.y;
    if (event.phase == TouchPhase::Began) {
        drag_ = {y, y};
    } else if (drag_ && event.phase == TouchPhase::Moved) {
        // The exchange yields the previous y and stores the new one: from 200 to 190 scrolls by
        // -10 * 1.1 = -11.
        list_->scrollBy((y - std::exchange(drag_->lastY, y)) * kDragGain);
    } else if (drag_) {
        // Ends the drag and keeps its start. Only the distance between start and end counts, and a
        // touch that did not begin on the open page has no drag and does nothing.
        const float startY = std::exchange(drag_, std::nullopt)->startY;
        if (std::abs(y - startY) >= kDragDistance) return true;
        if (const auto row = list_->rowAt(event.point)) tapRow(*row);
    }
    return false;
}

void RecordsPage::getOpenClose() {
    popup_.close();
    close();
    recordDraw();
}

void RecordsPage::tapRow(int row) {
    const int ready = std::ssize(records_.ready);
    if (row >= 0 && row < ready) {
        // Until a tap comes back as committed, it only puts the bubble on the row.
        if (checkout_.tap({Mark::Action::Collect, row}) == TapOutcome::Committed) return collectRow(row);
        return checkout_.showBubble("image/shop/get.png", RecordList::markPlace(row), list_->markGroup());
    }
    checkout_.clearMark();
    // Rows above the list and pending rows do nothing more. A tap anywhere below them asks for the
    // past records.
    if (row < ready + std::ssize(records_.pending)) return;
    kit_.se.click();
    list_->recordAddDraw();
}

void RecordsPage::collectRow(int row) {
    // Refers into records_, so it must not be used after getOpenClose() has replaced that.
    const RecordEntry& entry = records_.ready[row];
    const Section paidInto = collect(save_, entry);
    // When the change is not kept, the page is redrawn from the save and no reward is announced.
    if (!checkout_.keep({paidInto, Section::Record})) return getOpenClose();
    popup_.open(entry.reward);
}

}  // namespace dashlings::menus
