#pragma once

#include <string>

#include "engine/display_object.h"
#include "menus/rank/rankings.h"

namespace dashlings::menus {

/// What one tab shows: its frame, its list, and the player's own row beneath.
class RankPanel {
public:
    /// `tab` is 1 to 4. The panel starts hidden.
    RankPanel(const Group& parent, int tab, const std::string& playerName);

    void setVisible(bool visible) const { group_.setVisible(visible); }

    void showTitle(const std::string& title) const;
    void showNoData() const;
    void addRow(const std::string& name, int value);
    void showOwnRank(const std::string& rank) const;
    void showOwnValue(int value) const;

    void scrollBy(float distance) const;
    bool isNearEnd() const;

private:
    Group group_;
    Group list_;
    RankCounter ranks_;
};

}  // namespace dashlings::menus
