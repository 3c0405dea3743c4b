/*
 * Ranks the racers of a finished or aborted race, and derives the gold and score from the rank.
 * The ranking functions write `rank` in place and leave the order alone, since the local racer
 * must stay in front; resultOrder sorts a copy for showing.
 */
#include "race/rules/standings.h"

#include <algorithm>
#include <ranges>

namespace dashlings::race {

void rankByTime(Standings& standings) {
    for (Standing& standing : standings) {
        const auto isAhead = [&](const Standing& other) { return other.finTime < standing.finTime; };
        // Times of 10, 12, 12 and 15 give ranks 1, 2, 2 and 4.
        standing.rank = 1 + static_cast<int>(std::ranges::count_if(standings, isAhead));
    }
}

void rankAfterAbort(Standings& standings, PlayerId roomMaster) {
    standings.front().rank = 1;
    int fromFront = 2;
    int fromBack = 3;
    for (Standing& opponent : standings | std::views::drop(1)) {
        if (opponent.record.id == roomMaster) {
            opponent.rank = kRoomSize;
        } else {
            // Those who stayed fill the ranks from 2 upwards and those who left from 3 downwards,
            // so with one of each they get 2 and 3 in whichever order they come.
            opponent.rank = opponent.hasLeft() ? fromBack-- : fromFront++;
        }
    }
}

bool isSuccessor(const Standings& standings) {
    return std::ranges::none_of(
        standings, [&](const Standing& other) { return !other.hasLeft() && other.number < standings.front().number; });
}

Standings resultOrder(Standings standings) {
    std::ranges::sort(standings, {},
                      [](const Standing& standing) { return std::pair(standing.rank, standing.number); });
    return standings;
}

int goldFor(const Standing& standing) {
    constexpr std::array kGold{16, 8, 4, 2};
    const int percent = 100 + dataOf(standing.record.look.type).perLevel.goldPercent * standing.record.lv;
    // Multiplies before dividing, and drops the fraction: 8 gold at 115 percent is 9.
    return kGold.at(standing.rank - 1) * percent / 100;
}

int scoreFor(int rank) {
    constexpr std::array kScore{7, 5, 3, 1};
    return kScore.at(rank - 1);
}

int cappedScore(int score, int dayScore, int cap) {
    // With a cap of 10 and 6 already scored today, a score of 7 yields 4; a day already over the
    // cap yields 0.
    return cap == 0 ? score : std::clamp(cap - dayScore, 0, score);
}

}  // namespace dashlings::race
