#pragma once

#include <deque>

#include "engine/display_object.h"
#include "race/net/race_events.h"

namespace dashlings::race {

/// The latest item hits, listed at the top right of the screen.
class EventLog {
public:
    /// The rows end at `right` and begin at `top`, so that the log keeps off what lies beyond.
    EventLog(const Group& uiGroup, float right, float top) : logRows_(uiGroup.newGroup()), right_(right), top_(top) {}

    void add(LogEntry entry);
    /// Drops what has grown old, and redraws the list if it has changed.
    void eventDraw(Millis raceTime);
    void hide() { logRows_.setVisible(false); }

private:
    void drawRow(const LogEntry& entry, int row);

    Group logRows_;
    float right_;
    float top_;
    std::deque<LogEntry> entries_;  ///< The oldest first.
    bool logDirty_ = false;
};

}  // namespace dashlings::race
