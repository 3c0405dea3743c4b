#pragma once

#include <optional>
#include <string_view>

#include "engine/owner.h"
#include "frame/kit.h"
#include "frame/number_draw.h"
#include "frame/save/save_data.h"
#include "race/rules/standings.h"

namespace dashlings::race {

/// The podium, the list of times, and what the race has earned.
class ResultScreen {
public:
    static constexpr std::string_view kGoHomeId = "bt_gohome";

    /// A winner's arrow flies to the entry-point counter between these times.
    static constexpr Millis kArrowAppears = 1000ms;
    static constexpr Millis kArrowHasArrived = 4350ms;

    /// Has the large pictures decoded in the background until the next screen: those that do not change as the race
    /// starts, and the place's once the player's `rank` is known.
    static void preload(Display& display, std::optional<int> rank = {});

    /// Shows the player's totals from `save`, and keeps the entry points that come back there.
    ResultScreen(const Kit& kit, const Group& parent, SaveData& save);

    void showStandings(const Standings& standings);
    /// Each of these shows the save data's new total with the gain beside it.
    void showMoney(int gold);
    void showRatingChange(int change);
    void showGoHome();
    /// The go-home button sits where the jump button was. A player who kept tapping through the finish would leave
    /// before the podium was seen, so it takes no tap that began before it was shown or in its first second.
    bool takesGoHomeTap(Millis touchBegan) const;

    /// Every frame: entry points come back here too.
    void resultUpdate();

private:
    void launchFireworks();
    void showRank(int rank);
    void flyArrow(Vec2 from);
    void drawList(const Standings& order);
    void resRefresh(const Standings& order);
    void drawGain(const std::string& text, Vec2 position);

    const Kit kit_;
    SaveData& save_;
    Group resultBackGroup_;
    Group resultMidGroup_;
    Group figureGroup_;
    Group resultFrontGroup_;
    Group uiGroup_;
    Rect frame_;  ///< Around the list.
    NumberLabel rating_;
    NumberLabel limitNumber_;
    std::optional<Millis> goHomeShownAt_;
    Owner owner_;
};

/// The right column of the list: the winner's time, and how far behind the others came.
std::string timeText(const Standing& racer, const Standing& winner);

}  // namespace dashlings::race
