/*
 * Decides whether the player may enter a race. matchMove checks the entry points, asks the server
 * for its time, and countPlayers uses that to ask for the players now racing; onPlayers then
 * admits or refuses. moveFlag_ is set through both requests, so a second tap cannot start another
 * entry.
 */
#include "menus/home/match_entry.h"

#include "engine/engine.h"
#include "wire/columns.h"

namespace dashlings::menus {
namespace {

/// A race renews its players' presence every minute, so a row older than this was left by a game that died.
constexpr EpochSeconds kPresenceLifetime = 180;
constexpr int kSpareRows = 10;

}  // namespace

MatchEntry::MatchEntry(const Kit& kit, const DataSection& data, GameServer& db, Exits exits)
    : kit_(kit), data_(data), db_(db), exits_(std::move(exits)), replies_(kit.engine) {}

void MatchEntry::matchMove(ScreenArgument race) {
    if (moveFlag_) return;
    if (data_.limit == 0) {
        const Alert alert{kit_.run.pick("入場ポイント不足", "You don't have enough points."),
                          kit_.run.pick("入場ポイントが不足しているため入場できません。",
                                        "Sorry. You don't have enough points to enter.")};
        return kit_.ui.showAlert(alert, exits_.outOfPoints);
    }
    // Set only after the points are checked, so that running out of them leaves the button usable.
    moveFlag_ = true;
    race_ = std::move(race);
    kit_.se.click();
    db_.getDBtime(replies_.bind([this](std::optional<EpochSeconds> now) { countPlayers(now); }));
}

void MatchEntry::countPlayers(std::optional<EpochSeconds> serverTime) {
    if (!serverTime) return fail();
    // Measured by the server's clock, not the device's: at 10000, rows modified after 9820 count.
    const Condition racing = Condition()
                                 .equals(columns::kConnect, static_cast<int>(Presence::OnlineMatch))
                                 .greater(columns::kModified, *serverTime - kPresenceLifetime);
    // Only whether the limit is reached matters, so a few rows more than that are enough.
    db_.loadDB(Table::Flags, LoadType::All, {.condition = racing, .limit = overNum() + kSpareRows},
               replies_.bind([this](const RowsReply& reply) { onPlayers(reply); }));
}

void MatchEntry::onPlayers(const RowsReply& reply) {
    if (reply.failed()) return fail();
    // With a limit of 200, 199 racing players let this one in and 200 do not. An empty reply
    // admits even when the limit is 0. The flag stays set here, since the screen is being left.
    if (reply.rows.empty() || std::ssize(reply.rows) < overNum()) return exits_.toRace(race_);

    moveFlag_ = false;
    kit_.ui.showAlert({kit_.run.pick("混雑中", "Server Currently Busy"),
                       kit_.run.pick("混雑しているため、入場を制限しています。",
                                     "The number of players is currently limited due to the busy server.")});
}

void MatchEntry::fail() {
    moveFlag_ = false;
    exits_.toTitle();
}

int MatchEntry::overNum() const {
    return kit_.run.overNum.value_or(0);
}

}  // namespace dashlings::menus
