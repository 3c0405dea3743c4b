/*
 * Loads one ranking page by page and fills its panel. A load starts in rankDrawMaster, asks for
 * the server's time first if the ranking has a period, sends its query in rankDraw and ends in
 * onPage. There addNum_ counts the page and addFlag_ tells whether another may follow. scrollBy
 * starts the next load once the list is near its end.
 */
#include "menus/rank/rank_tab.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace dashlings::menus {

RankTab::RankTab(const Kit& kit, const SaveData& save, GameServer& db, const Owner& lasting, Callback<> toTitle,
                 const Group& parent, int tab)
    : kit_(kit),
      save_(save),
      db_(db),
      lasting_(lasting),
      toTitle_(std::move(toTitle)),
      replies_(kit.engine),
      ranking_(kRankings.at(tab - 1)),
      panel_(parent, tab, save.player.name.value_or("")) {
    // The first page is requested during construction, so the panel has no title until the reply
    // arrives.
    rankDrawMaster();
}

void RankTab::scrollBy(float distance) {
    panel_.scrollBy(distance);
    if (addFlag_ && panel_.isNearEnd()) addLoad();
}

void RankTab::addLoad() {
    // Cleared before the request, so that further scrolling cannot ask for the same page again
    // while the reply is on its way.
    addFlag_ = false;
    rankDrawMaster();
}

void RankTab::rankDrawMaster() {
    if (ranking_.period == Ranking::Period::None) return rankDraw(std::nullopt);
    db_.getDBtime(replies_.bind([this](std::optional<EpochSeconds> now) { timeRankDraw(now); }));
}

void RankTab::timeRankDraw(std::optional<EpochSeconds> serverTime) {
    if (!serverTime) return logWarning("{}: the server did not tell the time", ranking_.title);

    // Kept in a member because ownValue() needs the same start of period when the reply arrives.
    since_ = periodStart(ranking_.period, dayBoundsAt(kit_.clock, *serverTime));
    rankDraw(since_);
}

void RankTab::rankDraw(std::optional<EpochSeconds> since) {
    // A failure is told even when the player has left, so the reply outlives the tab.
    const RowsCallback onRows = replies_.bind([this](const RowsReply& reply) { onPage(reply); });
    // Captures copies and not `this`, since it may run after the tab is gone. The rows go through
    // onRows, which is bound to the tab's own replies_.
    const auto onReply = [toTitle = toTitle_, onRows](const RowsReply& reply) {
        reply.failed() ? toTitle() : onRows(reply);
    };
    // addNum_ is the number of pages already received, so after two pages this passes 2 *
    // kRankPageSize.
    db_.loadDB(Table::Players, LoadType::All, pageQuery(ranking_, since, addNum_ * kRankPageSize),
               lasting_.bind(onReply));

    // The player's own rank is asked for only along with the first page.
    if (addNum_ > 0) return;
    db_.loadDBranking(Table::Players, ownRankQuery(ranking_, since, save_.player.id),
                      replies_.bind([this](const RowsReply& reply) { onOwnRank(reply); }));
}

void RankTab::onPage(const RowsReply& reply) {
    if (addNum_ == 0) {
        panel_.showTitle(ranking_.title);
        panel_.showOwnValue(ownValue());
        if (reply.rows.empty()) panel_.showNoData();
    }
    for (const PlayerRow& player : reply.players()) panel_.addRow(player.name, player.*ranking_.rowValue);
    // A full page may have a successor, a shorter one is the last. If the rows end exactly with a
    // full page, one more load brings an empty page, which adds nothing and ends the loading.
    addFlag_ = reply.rows.size() == kRankPageSize;
    ++addNum_;
}

int RankTab::ownValue() const {
    const DataSection& data = save_.data;
    // A value last set before the period began does not count in it and is shown as 0. Without a
    // period since_ is empty and the stored value is used.
    const bool isOfAnEarlierPeriod = since_ && data.sctime < *since_;
    return isOfAnEarlierPeriod ? 0 : data.*ranking_.ownValue;
}

void RankTab::onOwnRank(const RowsReply& reply) {
    // A failure here leaves the own rank blank, unlike a failed page, which calls toTitle. The
    // dash is for a successful reply that yields no rank.
    if (reply.failed()) return;
    const auto rank = reply.rows.empty() ? std::nullopt : ownRank(ranking_, reply.rows.front());
    panel_.showOwnRank(rank ? std::to_string(*rank) : "－");
}

}  // namespace dashlings::menus
