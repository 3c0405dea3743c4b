#pragma once

#include <vector>

#include "courses/outlines/piece.h"

namespace dashlings {

/// In pixels of a piece's picture, from its centre, y downwards. Pieces are shown at one world unit a pixel.
struct OutlinePoint {
    float x = 0;
    float y = 0;
};

/// The solid part of a piece. Its picture is painted from it, so what is seen is what is hit.
///
/// A racer is a box and catches on the joint of two level tops, so a top that continues another begins at least four
/// units lower than that one ends.
struct Outline {
    Piece piece;
    int width;  ///< Of the picture.
    int height;
    /// The silhouette, clockwise on screen from its left end.
    std::vector<OutlinePoint> rim;
    /// The silhouette cut up for the physics: convex clockwise polygons of at most eight corners, as indices of `rim`.
    std::vector<std::vector<int>> cuts;
};

/// The map's outline set.
const std::vector<Outline>& outlinesOf(Map map);

/// The four columns share the outline of `Piece::Dan`. Throws std::out_of_range for a piece that the map lacks.
const Outline& outlineOf(Map map, Piece piece);

}  // namespace dashlings
