#pragma once

#include <array>
#include <vector>

#include "painter/cast/characters.h"

namespace dashlings::art::cast {

inline constexpr int kRunFrames = 6;

/// What every character of a kind can do.
struct Repertoire {
    std::array<Pose, kRunFrames> run;
    std::array<Pose, kRunFrames> carry;  ///< The run's clothes and shoes must fit this too.
    Pose jump;
    std::array<Pose, 3> finish;
    std::array<Pose, 3> layTrap;
    Pose stand;
    Pose inked;
    Pose hurt;
    std::vector<Pose> munch;
    std::array<Pose, 2> cheer;
};

const Repertoire& posesOf(const Character& character);

Pose attackOf(const Character& character);

}  // namespace dashlings::art::cast
