#pragma once

#include "race/rules/standings.h"

// Each of these takes one element of `standings` as the racer it is about.

namespace dashlings::race {

/// A step gained from each racer behind and lost to each of the others, and a pull towards a rating of 5000. A winner
/// always gains.
int ratingChange(const Standings& standings, const Standing& racer);

/// For a computer racer in a race that was cut short: it counts as ahead of everyone.
int ratingChangeAfterAbort(const Standings& standings, const Standing& racer);

/// For a racer who left: it counts as behind everyone, and nothing pulls it up.
int leaverPenalty(const Standings& standings, const Standing& racer);

}  // namespace dashlings::race
