#pragma once

#include <deque>
#include <optional>

#include "frame/kit.h"
#include "menus/rank/rank_tab.h"

namespace dashlings::menus {

/// One visit to the ranking screen.
class RankManager {
public:
    RankManager(Master& gm, const Group& rankGroup);

    void touch(const TouchEvent& event);
    void final();

private:
    void drawDecoration();
    void drawPlayerCard();
    void tabChange(int tab);
    void scroll(const TouchEvent& event);
    void goHome();
    RankTab& shownTab() { return tabs_[nowTab_ - 1]; }

    Master& gm_;
    Owner visit_;
    Kit kit_;
    Group group_;
    std::deque<RankTab> tabs_;
    int nowTab_ = 1;
    std::optional<float> oy_;  ///< The finger's height, while it is on the list.
};

}  // namespace dashlings::menus
