#include "race/rules/rating_change.h"

#include <cmath>

#include "frame/rating.h"

namespace dashlings::race {
namespace {

int levelTerm(int rating) {
    return static_cast<int>(std::floor((5000 - rating) / 200.0));
}

int sumOfSteps(const Standings& standings, const Standing& racer, auto isAheadOf) {
    int sum = 0;
    for (const Standing& other : standings) {
        if (&other == &racer) continue;
        const int lead = racer.record.rate - other.record.rate;
        sum += isAheadOf(other) ? rateCount(lead) : -rateCount(-lead);
    }
    return sum;
}

int withLevelTerm(int steps, const Standing& racer) {
    const int change = steps + levelTerm(racer.record.rate);
    return racer.rank == 1 ? std::max(change, 1) : change;
}

}  // namespace

int ratingChange(const Standings& standings, const Standing& racer) {
    const auto byRank = [&](const Standing& other) { return racer.rank < other.rank; };
    return withLevelTerm(sumOfSteps(standings, racer, byRank), racer);
}

int ratingChangeAfterAbort(const Standings& standings, const Standing& racer) {
    return withLevelTerm(sumOfSteps(standings, racer, [](const Standing&) { return true; }), racer);
}

int leaverPenalty(const Standings& standings, const Standing& racer) {
    return sumOfSteps(standings, racer, [](const Standing&) { return false; });
}

}  // namespace dashlings::race
