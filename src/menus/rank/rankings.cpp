/*
 * Builds the server queries for one page of a ranking and for the player's own place in it, and
 * works out the places shown. Both queries apply the same order and the same filter, so the
 * player's own rank agrees with the list.
 */
#include "menus/rank/rankings.h"

#include <fmt/core.h>

#include "wire/columns.h"

namespace dashlings::menus {
namespace {

std::string bestFirst(const Ranking& ranking) {
    return fmt::format("{} DESC", ranking.field);
}

}  // namespace

EpochSeconds periodStart(Ranking::Period period, const DayBounds& bounds) {
    if (period == Ranking::Period::Monthly) return bounds.month;
    // Periods All and None both give 0, the start of the epoch.
    return period == Ranking::Period::Daily ? bounds.day : 0;
}

LoadOptions pageQuery(const Ranking& ranking, std::optional<EpochSeconds> since, int offset) {
    Condition listed = Condition().equals(columns::kDel, 0);
    // Without a start only the del test applies, so zero values are listed too.
    if (since) listed.greater(columns::kModified, *since).greater(ranking.field, 0);
    return {.condition = listed, .limit = kRankPageSize, .offset = offset, .order = bestFirst(ranking)};
}

RankingOptions ownRankQuery(const Ranking& ranking, std::optional<EpochSeconds> since, PlayerId id) {
    return {.getCondition = since ? fmt::format("id={} AND modified>{}", id, *since) : fmt::format("id={}", id),
            .rankCondition = since ? fmt::format("modified>{} AND del=0 AND {}>0", *since, ranking.field) : "del=0",
            .getFields = {columns::kId, columns::kName, ranking.field},
            .key = ranking.field,
            .order = bestFirst(ranking)};
}

std::optional<int> ownRank(const Ranking& ranking, const Row& row) {
    // Zero is a real value in a ranking without a period, so there the rank stands.
    if (ranking.period != Ranking::Period::None && row.integer(ranking.field) == 0) return std::nullopt;
    return row.integer(columns::kRank);
}

int RankCounter::next(int value) {
    ++rows_;
    // lastValue_ starts empty, so even a first value of 0 takes rank 1.
    if (value != lastValue_) lastRank_ = rows_;
    lastValue_ = value;
    return lastRank_;
}

}  // namespace dashlings::menus
