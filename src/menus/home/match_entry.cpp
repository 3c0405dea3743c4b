#include "menus/home/match_entry.h"

#include "frame/master.h"

namespace dashlings::menus {
namespace {

/// A race renews its players' presence every minute, so a row older than this was left by a game that died.
constexpr EpochSeconds kPresenceLifetime = 180;
constexpr int kSpareRows = 10;

}  // namespace

MatchEntry::MatchEntry(Master& gm, Callback<int> outOfPoints)
    : gm_(gm), replies_(gm.engine), outOfPoints_(std::move(outOfPoints)) {}

void MatchEntry::matchMove(ScreenArgument race) {
    if (moveFlag_) return;
    if (gm_.save_data.data.limit == 0) {
        const Alert alert{gm_.data.pick("入場ポイント不足", "You don't have enough points."),
                          gm_.data.pick("入場ポイントが不足しているため入場できません。",
                                        "Sorry. You don't have enough points to enter.")};
        return gm_.platform.ui().showAlert(alert, outOfPoints_);
    }
    moveFlag_ = true;
    race_ = std::move(race);
    gm_.se.click();
    gm_.db.getDBtime(replies_.bind([this](std::optional<EpochSeconds> now) { countPlayers(now); }));
}

void MatchEntry::countPlayers(std::optional<EpochSeconds> serverTime) {
    if (!serverTime) return fail();
    const Condition racing = Condition()
                                 .equals("connect", static_cast<int>(Presence::OnlineMatch))
                                 .greater("modified", *serverTime - kPresenceLifetime);
    gm_.db.loadDB(Table::Flags, LoadType::All, {.condition = racing, .limit = overNum() + kSpareRows},
                  replies_.bind([this](const RowsReply& reply) { onPlayers(reply); }));
}

void MatchEntry::onPlayers(const RowsReply& reply) {
    if (reply.failed()) return fail();
    if (reply.rows.empty() || std::ssize(reply.rows) < overNum()) return gm_.setView(ScreenId::Game, race_);

    moveFlag_ = false;
    gm_.platform.ui().showAlert({gm_.data.pick("混雑中", "Server Currently Busy"),
                                 gm_.data.pick("混雑しているため、入場を制限しています。",
                                               "The number of players is currently limited due to the busy server.")});
}

void MatchEntry::fail() {
    moveFlag_ = false;
    gm_.showNetworkError(ScreenId::Top);
}

int MatchEntry::overNum() const {
    return gm_.data.overNum.value_or(0);
}

}  // namespace dashlings::menus
