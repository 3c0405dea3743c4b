#include "frame/save/startup.h"

#include "engine/log.h"
#include "frame/master.h"
#include "wire/columns.h"

namespace dashlings {

void Startup::run() {
    prepareSaveData();
    gm_.db.writePresence(gm_.save_data.player.id, Presence::Menus);
    gm_.purchases.acceptUnclaimed();
}

void Startup::prepareSaveData() {
    const SaveData::Start start = gm_.save_data.prepare();
    const PlayerId id = gm_.save_data.player.id;
    if (start.lostBestTimes) {
        gm_.db.saveDB(Table::RecordTime, byId(id), {{columns::kCreated, gm_.data.serverTime(gm_.platform.clock())}});
    }
    if (id > 0) refreshFromServerRow(start.lostFromServerRow);
    gm_.bgm.system = gm_.save_data.option.bgm_flg;
    gm_.se.system = gm_.save_data.option.se_flg;
}

/// The rating, as others may have changed it: a racer who leaves a race is rated by its room master. And whatever a
/// damaged file lost, as long as the id that finds the row survived.
void Startup::refreshFromServerRow(std::set<std::string> lost) {
    // The reply may come after the boot screen has gone, so it holds the master, which outlives it.
    gm_.db.loadPlayer(gm_.save_data.player.id,
                      gm_.owner.bind([&gm = gm_, lost = std::move(lost)](const RowsReply& reply) {
                          if (reply.failed()) return logInfo("Network error!");
                          if (reply.rows.empty()) return;
                          if (const auto rate = reply.rows.front().rating(columns::kRate))
                              gm.save_data.data.rate = *rate;
                          if (const auto row = PlayerRow::from(reply.rows.front()); row && !lost.empty()) {
                              gm.save_data.restoreFromServerRow(*row, lost);
                          }
                      }));
}

}  // namespace dashlings
