#pragma once

#include <deque>

#include "engine/display_object.h"
#include "race/net/race_events.h"

namespace dashlings::race {

/// The latest item hits, listed at the top right of the screen.
class EventLog {
public:
    explicit EventLog(const Group& uiGroup) : logRows_(uiGroup.newGroup()) {}

    void add(LogEntry entry);
    /// Drops what has grown old, and redraws the list if it has changed.
    void eventDraw(Millis raceTime);
    void hide() { logRows_.setVisible(false); }

private:
    void drawRow(const LogEntry& entry, int row);

    Group logRows_;
    std::deque<LogEntry> entries_;  ///< The oldest first.
    bool logDirty_ = false;
};

}  // namespace dashlings::race
