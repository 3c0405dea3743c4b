/*
 * Spends an entry point at once, then makes two server requests in turn: the time, which fixes the
 * day bounds, and the player's row, whose scores are read against them.
 */
#include "race/result/opening.h"

#include "engine/log.h"
#include "frame/entry_points.h"

namespace dashlings::race {

Opening::Opening(Engine& engine, const Clock& clock, SaveData& save, GameServer& db, RacerRecord& playerRecord,
                 EventOutlet& room, Callback<> lostServer)
    : clock_(clock),
      save_(save),
      db_(db),
      playerRecord_(playerRecord),
      room_(room),
      lostServer_(std::move(lostServer)),
      owner_(engine) {
    spendEntryPoint(save_.data, clock_.deviceTime());
    save_.save(Section::Player);
    db_.getDBtime(owner_.bind([this](std::optional<EpochSeconds> time) {
        // Without a time no row is asked for, so the saved rating and scores stand and
        // `lostServer_` is not called.
        if (!time) return logWarning("The game server did not tell its time");
        onServerTime(*time);
    }));
}

void Opening::onServerTime(EpochSeconds time) {
    dayBounds_ = dayBoundsAt(clock_, time);
    if (!save_.record.countsDay(dayBounds_->day)) {
        save_.record.restartDailyCounts(time);
        save_.save(Section::Record);
    }
    db_.loadPlayer(playerRecord_.id, owner_.bind([this, time](const RowsReply& reply) {
        const auto row = reply.player();
        if (!row) return lostServer_();
        adopt(*row, time);
    }));
}

void Opening::adopt(const PlayerRow& row, EpochSeconds time) {
    // Compared before the record takes the new rating below; afterwards the two would be equal and
    // the room would not hear of the change.
    if (row.rate != playerRecord_.rate) room_.raise(event::RateRef{playerRecord_.id, row.rate});
    DataSection& data = save_.data;
    data.rate = playerRecord_.rate = row.rate;
    data.matchNumPL = playerRecord_.matchNumPL = row.matchpl;
    data.matchNumCP = playerRecord_.matchNumCP = row.matchcp;
    // `dayBounds_` is set by now, as `onServerTime` fills it before it asks for the row.
    data.dayscore = row.dayScoreWithin(*dayBounds_);
    data.monthscore = row.monthScoreWithin(*dayBounds_);
    data.allscore = row.allscore;
    data.sctime = time;
    save_.save(Section::Data);
}

}  // namespace dashlings::race
