#pragma once

#include <vector>

#include "courses/outlines/outline.h"

namespace dashlings {

std::vector<Outline> shapeMountain();
std::vector<Outline> shapeDesert();
std::vector<Outline> shapeGarden();

/// The wedge obstacle, which the mountain and the desert share.
Outline shapeBlock3();

}  // namespace dashlings
