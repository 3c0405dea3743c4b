#pragma once

#include <vector>

#include "race/racer_record.h"

namespace dashlings::race {

/// The finish time of a racer who left, in seconds.
inline constexpr double kLeftTime = 999999999;
inline constexpr int kFinishPoses = 3;

/// How a race ended for one racer.
struct Standing {
    RacerRecord record;
    int number = 0;      ///< Its place in the room, 1 to 4.
    double finTime = 0;  ///< Seconds; 0 when the race was cut short before it finished.
    int kime = 1;        ///< Its finish pose.
    int rank = 1;

    bool hasLeft() const { return finTime == kLeftTime; }
};

/// The local racer first, then its opponents by their places in the room.
using Standings = std::vector<Standing>;

/// Ranks by finish time. Equal times share a rank.
void rankByTime(Standings& standings);

/// Ranks a race cut short: the local racer first, those who left behind those who stayed, the lost room master last.
void rankAfterAbort(Standings& standings, PlayerId roomMaster);

/// Whether the local racer takes over the writes of a lost room master: of all who stayed, it has the lowest place in
/// the room.
bool isSuccessor(const Standings& standings);

/// By rank, and by place in the room within one rank.
Standings resultOrder(Standings standings);

int goldFor(const Standing& standing);
int scoreFor(int rank);

/// What is left of `score` under a daily cap, where 0 is no cap.
int cappedScore(int score, int dayScore, int cap);

}  // namespace dashlings::race
