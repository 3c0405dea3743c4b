#include "race/world/event_log.h"

#include "frame/define.h"
#include "frame/images.h"

namespace dashlings::race {
namespace {

constexpr std::size_t kRows = 6;
constexpr Millis kShownFor = 10s;
/// Long names shrink to this, and so keep off the racer.
constexpr float kTextRoom = 140;
constexpr float kIconY = 9;
constexpr float kPlateMargin = 4;

}  // namespace

void EventLog::add(LogEntry entry) {
    entries_.push_back(std::move(entry));
    if (entries_.size() > kRows) entries_.pop_front();
    logDirty_ = true;
}

void EventLog::eventDraw(Millis raceTime) {
    const auto isOld = [&](const LogEntry& entry) { return raceTime - entry.raceTime > kShownFor; };
    if (std::erase_if(entries_, isOld) == 0 && !logDirty_) return;
    logDirty_ = false;
    logRows_.clear();
    for (int row = 0; const LogEntry& entry : entries_) drawRow(entry, row++);
}

void EventLog::drawRow(const LogEntry& entry, int row) {
    const Group group = logRows_.newGroup();
    const DisplayObject icon = newArtwork(group, pictureOf(entry.icon), {0, kIconY});
    icon.setScale(0.3f * refScale).setAnchor(anchor::kLeft);
    const DisplayObject text = group.newText(entry.attacker + " → " + entry.victim, {.size = 14, .color = kBlack});
    const float height = text.size().height;
    text.setAnchor(anchor::kLeft).setPosition({1.2f * icon.scaledSize().width, height / 2});
    shrinkToWidth(text, kTextRoom);
    // Rows are as high as their text, so that a larger icon does not throw its row out of line.
    const float x = right_ - 1.05f * group.size().width;
    group.setPosition({x, top_ + height * (row + 0.5f)});
    // The plate runs on to where the log ends, and no further.
    const DisplayObject plate = newArtwork(group, "image/ui/log.png", {-kPlateMargin, height / 2});
    plate.setAnchor(anchor::kLeft).toBack();
    plate.setScale({(right_ - x + kPlateMargin) / plate.size().width, refScale});
}

}  // namespace dashlings::race
