#pragma once

#include <span>

#include "courses/layout.h"
#include "engine/display_object.h"

// What makes separate pieces look like one finished landscape. It is only for the eye: nothing here has a body.

namespace dashlings {

/// The fringes of the ground among `records`. Add them before the ground itself.
void addFringes(const Group& group, Map map, std::span<const PlacementRecord> records);

/// Where the lower of two turf tops ends against the other piece.
std::vector<Vec2> turfEnds(Map map, std::span<const PlacementRecord> records);

/// The x of either end of every run of water tiles, which are listed from left to right.
std::vector<float> pondEnds(std::span<const PlacementRecord> records);

/// A shrub over each of the turfEnds and stones over the pondEnds. Add them after the ground.
void addEndCovers(const Group& group, Map map, std::span<const PlacementRecord> records);

}  // namespace dashlings
