#pragma once

#include <optional>

#include "engine/owner.h"
#include "frame/db/game_server.h"
#include "frame/kit.h"
#include "frame/save/save_data.h"
#include "menus/rank/rank_panel.h"

namespace dashlings::menus {

/// Fills one tab's panel from the game server, a page at a time.
class RankTab {
public:
    /// `tab` is 1 to 4. Asks for the first page at once. A page that cannot be had leads to `toTitle` even once the tab
    /// has gone, through `lasting`, which outlives the screen.
    RankTab(const Kit& kit, const SaveData& save, GameServer& db, const Owner& lasting, Callback<> toTitle,
            const Group& parent, int tab);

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
    /// The player's own score in the tab's period: none if it was scored in an earlier one.
    int ownValue() const;

    const Kit kit_;
    const SaveData& save_;
    GameServer& db_;
    const Owner& lasting_;
    Callback<> toTitle_;
    Owner replies_;
    const Ranking& ranking_;
    RankPanel panel_;
    std::optional<EpochSeconds> since_;  ///< When the tab's period began, once the server has told the time.
    int addNum_ = 0;                     ///< Pages received.
    bool addFlag_ = false;               ///< There may be another page, and it has not been asked for.
};

}  // namespace dashlings::menus
