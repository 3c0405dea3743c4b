/*
 * Decides which sides of a piece run on into a neighbour, and lists the strips that finish those
 * sides where they stand free. The sides come from joinsOf, the sizes from outlineOf and the
 * pictures from mapPicture. Both joinsOf and hasUnderside rest on isTurf and isColumn, so a change
 * to either moves strips as well.
 */
#include "courses/outlines/edges.h"

#include "courses/outlines/outline.h"

namespace dashlings {
namespace {

/// How far a fringe's picture reaches to either side of an upright edge, and of the bottom one.
constexpr int kSideReach = 16;
constexpr int kBottomReach = 56;

/// Masonry, logs and bridges are flat beneath.
bool hasUnderside(Map map, Piece piece) {
    if (isColumn(piece)) return isTurf(map, piece);
    return piece != Piece::Floor || map == Map::Desert;
}

}  // namespace

bool isColumn(Piece piece) {
    return piece == Piece::Dan || piece == Piece::DanL || piece == Piece::DanR || piece == Piece::DanB;
}

bool isTurf(Map map, Piece piece) {
    const bool isSlope = piece == Piece::Mountain1 || piece == Piece::Mountain2 || piece == Piece::Mountain4;
    return map == Map::Mountain && (isSlope || isColumn(piece));
}

Joins joinsOf(Map map, Piece piece) {
    if (isTurf(map, piece)) return {.left = piece != Piece::Mountain1, .right = true, .bottom = true};
    const bool both = piece == Piece::Dan || piece == Piece::Hot;
    return {.left = both || piece == Piece::DanR, .right = both || piece == Piece::DanL};
}

std::vector<Fringe> fringesOf(Map map, Piece piece) {
    const Outline& outline = outlineOf(map, piece);
    const Joins joins = joinsOf(map, piece);
    const auto picture = [&](const char* side) {
        return mapPicture(map, "fringe/" + std::string(nameOf(piece)) + "_" + side);
    };
    std::vector<Fringe> fringes;
    // The bottom strip goes by hasUnderside, not by joins.bottom, so a rock that joins nowhere
    // still gets one. It straddles the bottom edge: a piece 256 wide and 300 high gets a strip at
    // -16, 244, sized 288 by 112.
    if (hasUnderside(map, piece)) {
        fringes.push_back({picture("under"), -kSideReach, outline.height - kBottomReach, outline.width + 2 * kSideReach,
                           2 * kBottomReach});
    }
    if (joins.left) fringes.push_back({picture("left"), -kSideReach, 0, 2 * kSideReach, outline.height});
    if (joins.right)
        fringes.push_back({picture("right"), outline.width - kSideReach, 0, 2 * kSideReach, outline.height});
    return fringes;
}

}  // namespace dashlings
