/*
 * Builds the fixtures of a piece from its outline, one for each convex cut, with the corners
 * looked up in the rim and scaled.
 */
#include "courses/shape_set.h"

#include "courses/body_tag.h"

namespace dashlings {

std::vector<Fixture> ShapeSet::get(Piece piece) const {
    const Outline& outline = outlineOf(map_, piece);
    std::vector<Fixture> fixtures;
    for (const auto& cut : outline.cuts) {
        Polygon shape;
        for (const int corner : cut) shape.push_back(Vec2{outline.rim[corner].x, outline.rim[corner].y} * scale_);
        fixtures.push_back(groundFixture(std::move(shape)));
        // groundFixture has set the filter of the ground, which would be wrong for the one
        // obstacle that has an outline.
        if (piece == Piece::Block3) fixtures.back().filter = filter::kObstacle;
    }
    return fixtures;
}

std::optional<std::string_view> ShapeSet::getFixtureId(Piece piece, int index) const {
    // A piece with two cuts has fixtures 1 and 2.
    if (index < 1 || index > std::ssize(outlineOf(map_, piece).cuts)) return std::nullopt;
    return "";
}

Fixture groundFixture(Polygon shape) {
    return {.shape = std::move(shape), .density = 2, .friction = 0.3f, .filter = filter::kBlock};
}

}  // namespace dashlings
