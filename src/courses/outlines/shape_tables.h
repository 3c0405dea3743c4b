#pragma once

#include <vector>

#include "courses/outlines/outline.h"

namespace dashlings {

std::vector<Outline> shape_mountain();
std::vector<Outline> shape_desert();
std::vector<Outline> shape_garden();

/// The wedge obstacle, which the mountain and the desert share.
Outline shapeBlock3();

}  // namespace dashlings
