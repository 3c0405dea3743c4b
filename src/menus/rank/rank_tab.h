#pragma once

#include <optional>

#include "engine/owner.h"
#include "menus/rank/rank_panel.h"

namespace dashlings {
class Master;
}

namespace dashlings::menus {

/// Fills one tab's panel from the game server, a page at a time.
class RankTab {
public:
    /// `tab` is 1 to 4. Asks for the first page at once.
    RankTab(Master& gm, const Group& parent, int tab);

    void setVisible(bool visible) const { panel_.setVisible(visible); }
    /// Asks for the next page when that brings the list near its end.
    void scrollBy(float distance);
    /// From now on only a failed list is heard of.
    void stopListening() { replies_.cancelAll(); }

private:
    void addLoad();
    void rankDrawMaster();
    void timeRankDraw(std::optional<EpochSeconds> serverTime);
    void rankDraw(std::optional<EpochSeconds> since);
    void onPage(const RowsReply& reply);
    void onOwnRank(const RowsReply& reply);

    Master& gm_;
    Owner replies_;
    const Ranking& ranking_;
    RankPanel panel_;
    int addNum_ = 0;        ///< Pages received.
    bool addFlag_ = false;  ///< There may be another page, and it has not been asked for.
};

}  // namespace dashlings::menus
