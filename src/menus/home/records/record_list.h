#pragma once

#include <optional>
#include <vector>

#include "engine/display_object.h"
#include "frame/run_state.h"
#include "menus/home/records/records.h"

namespace dashlings::menus {

/// The records page as it is drawn: rows that scroll, and their scroll bar.
class RecordList {
public:
    RecordList(const Group& parent, const RunState& run, const RecordLists& lists);

    /// Appends the past records, the first time it is called.
    void recordAddDraw();
    void scrollBy(float distance);

    /// The row under a point of the screen, counted from 0 and going on past both ends. Nothing outside the list.
    std::optional<int> rowAt(Vec2 point) const;
    /// Scrolls with the rows.
    const Group& markGroup() const { return marks_; }
    static Vec2 markPlace(int row);

private:
    void addEntries(const std::vector<RecordEntry>& entries);
    void drawEntry(const RecordEntry& entry, float y) const;
    void drawGoal(Goal goal, bool isMet, float y) const;
    void drawSeparator(float y) const;
    float height() const { return rows_.size().height; }

    const RunState& run_;
    Group list_;
    Group rows_;
    Group marks_;
    DisplayObject thumb_;
    std::vector<Goal> toAppend_;
    float recordListY_;  ///< Where the next row goes.
};

}  // namespace dashlings::menus
