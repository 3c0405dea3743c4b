/*
 * Finds the outline of a piece in its map's set. The sets are built together on the first call and
 * then handed out by reference.
 */
#include "courses/outlines/outline.h"

#include <algorithm>
#include <stdexcept>

#include "courses/outlines/shape_tables.h"

namespace dashlings {

// The two cuts meet along the line between corners 1 and 3, so together they fill the rim without
// overlapping.
Outline shapeBlock3() {
    // clang-format off
    return {.piece = Piece::Block3, .width = 114, .height = 98,
            .rim = {{-56.5, 33}, {-20, -14.5}, {11, -46.5}, {29, -48.5}, {30, -48.5}, {39.5, -46}, {56, 48},
                    {-54, 47.5}},
            .cuts = {{7, 0, 1, 3, 4, 5, 6}, {3, 1, 2}}};
    // clang-format on
}

const std::vector<Outline>& outlinesOf(Map map) {
    // In the order of `Map`, whose value is the index: Desert is 1 and so picks the second set.
    static const std::array sets{shape_mountain(), shape_desert(), shape_garden()};
    return sets.at(static_cast<std::size_t>(map));
}

const Outline& outlineOf(Map map, Piece piece) {
    // The error below still names the column that was asked for, not `Dan`.
    const bool column = piece == Piece::DanL || piece == Piece::DanR || piece == Piece::DanB;
    const auto& outlines = outlinesOf(map);
    const auto found = std::ranges::find(outlines, column ? Piece::Dan : piece, &Outline::piece);
    if (found == outlines.end()) throw std::out_of_range("no outline for " + piecePicture(map, piece));
    return *found;
}

}  // namespace dashlings
