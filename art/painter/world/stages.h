#pragma once

#include "courses/outlines/map.h"
#include "courses/outlines/piece.h"
#include "painter/catalogue.h"

namespace dashlings::art {

/// The skies, roads and ground pieces of every map, and the wedge obstacle.
void addStages(Catalogue& catalogue);

/// A column of the map's backdrop in world units: 640 wide and as high as the course.
Svg skyOf(Catalogue& catalogue, Map map);

/// A road tile in world units, 640 by 32.
Svg roadOf(Catalogue& catalogue, Map map);

/// A ground piece with its fringe, in world units, from the top left corner of its picture.
Svg groundOf(Catalogue& catalogue, Map map, Piece piece);

}  // namespace dashlings::art
