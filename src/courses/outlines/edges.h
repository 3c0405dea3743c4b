#pragma once

#include <string>
#include <vector>

#include "courses/outlines/piece.h"

namespace dashlings {

/// The sides on which a piece's picture has no ink, so that it runs on into a neighbour without a seam.
struct Joins {
    bool left = false;
    bool right = false;
    bool bottom = false;
};

Joins joinsOf(Map map, Piece piece);

bool isColumn(Piece piece);

/// The mountain's slopes and columns, which melt into one mass however they meet.
bool isTurf(Map map, Piece piece);

/// A strip of cliff or underside that lies behind all the ground and reaches a little beyond its piece. It finishes an
/// edge that stands free, and a neighbour hides it wherever there is one.
struct Fringe {
    std::string picture;
    int left;  ///< In world units, from the top left corner of the piece's picture.
    int top;
    int width;
    int height;
};

std::vector<Fringe> fringesOf(Map map, Piece piece);

}  // namespace dashlings
