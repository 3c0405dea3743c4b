#pragma once

// What a number from a file or from the game server may be. Within these, adding two of a kind cannot overflow.

#include <algorithm>

#include "engine/time.h"

namespace dashlings {

/// Ids, gold, scores, tickets and race counts.
inline constexpr int kMaxCount = 999'999'999;
/// Either side of zero.
inline constexpr int kMaxRating = 999'999;
/// The last day of the year 9999.
inline constexpr EpochSeconds kMaxTime = 253'402'214'400;

/// A count after a gain or a loss, kept to what a file may hold.
constexpr int plus(int count, int gain) {
    return std::clamp(count + gain, 0, kMaxCount);
}

}  // namespace dashlings
