#include "race/rules/rating_change.h"

#include <cmath>

#include "frame/rating.h"

namespace dashlings::race {
namespace {

/// Every racer is pulled towards this rating, by a point for each kPullStep below it, and loses one for each above it.
constexpr int kPullCentre = 5000;
constexpr double kPullStep = 200;
/// What a winner gains at the least, however far above the centre it is.
constexpr int kLeastWinnersGain = 1;

int levelTerm(int rating) {
    return static_cast<int>(std::floor((kPullCentre - rating) / kPullStep));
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
    return racer.rank == 1 ? std::max(change, kLeastWinnersGain) : change;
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
