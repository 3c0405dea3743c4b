#include "race/result/opening.h"

#include "engine/log.h"
#include "frame/entry_points.h"
#include "frame/master.h"

namespace dashlings::race {

Opening::Opening(Master& gm, RacerRecord& playerRecord, EventOutlet& room)
    : gm_(gm), playerRecord_(playerRecord), room_(room), owner_(gm.engine) {
    spendEntryPoint(gm_.save_data.data, gm_.platform.clock().deviceTime());
    gm_.save_data.save(Section::Player);
    gm_.db.getDBtime(owner_.bind([this](std::optional<EpochSeconds> time) {
        if (!time) return logWarning("The game server did not tell its time");
        onServerTime(*time);
    }));
}

void Opening::onServerTime(EpochSeconds time) {
    dayBounds_ = dayBoundsAt(gm_.platform.clock(), time);
    if (!gm_.save_data.record.countsDay(dayBounds_->day)) {
        gm_.save_data.record.restartDailyCounts(time);
        gm_.save_data.save(Section::Record);
    }
    gm_.db.loadPlayer(playerRecord_.id, owner_.bind([this, time](const RowsReply& reply) {
        const auto row = reply.player();
        if (!row) return gm_.showNetworkError(ScreenId::Top);
        adopt(*row, time);
    }));
}

void Opening::adopt(const PlayerRow& row, EpochSeconds time) {
    if (row.rate != playerRecord_.rate) room_.raise(event::RateRef{playerRecord_.id, row.rate});
    DataSection& data = gm_.save_data.data;
    data.rate = playerRecord_.rate = row.rate;
    data.matchNumPL = playerRecord_.matchNumPL = row.matchpl;
    data.matchNumCP = playerRecord_.matchNumCP = row.matchcp;
    data.dayscore = row.dayScoreWithin(*dayBounds_);
    data.monthscore = row.monthScoreWithin(*dayBounds_);
    data.allscore = row.allscore;
    data.sctime = time;
    gm_.save_data.save(Section::Data);
}

}  // namespace dashlings::race
