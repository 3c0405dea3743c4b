#pragma once

#include <vector>

#include "frame/save/sections.h"

namespace dashlings::race {

/// A place on the course where a computer racer jumps or attacks.
using ActionPoint = CpuSection::Point;

/// In each frame a computer racer acts by itself with a chance of one in so many.
struct RandomActions {
    int jump = 150;
    int attack = 240;
};

/// Every behaviour stage that a server row can name is this one: no points to begin with, a jump about every five
/// seconds and an attack about every eight.
struct CpuBehaviour {
    std::vector<ActionPoint> cpuData;  ///< In the order the racer meets them.
    RandomActions rndAct;
};

}  // namespace dashlings::race
