/*
 * Turns a placement record into what is needed to build its object: a look, a centre and fixtures.
 * The record's kind decides the look and the fixtures, and its anchors decide the centre. lookOf
 * comes first, because the other two take the size of the picture at the scale it chose. Ground
 * blocks and obstacles read `record.piece`, which must be set for them.
 */
#include "courses/placement_kinds.h"

#include "frame/define.h"

namespace dashlings {
namespace {

constexpr Vec2 kGroundScale{kCourseScale, kCourseScale};
constexpr Vec2 kPropScale{refScale, refScale};

/// One pixel, so its scale is its size.
constexpr const char* kPlaceholder = "image/dummy.png";
constexpr Vec2 kJumpSensorSize{512, 512};
constexpr Vec2 kWallSize{60, 200};

/// Of the picture's width.
constexpr float kRoundObstacleRadius = 0.35f;
/// Of the picture's width and height, around its centre.
constexpr Rect kKoiBox{-0.37f, -0.35f, 0.40f, 0.50f};

// Handles one axis, where `extent` is the object's size. With a value of 100 and an extent of 60,
// Corner gives 130, BottomEdge 70 and FullSize 160; AboveRoad gives 30 if the road is 40 high.
float centreAlong(Anchor anchor, float value, float extent, float roadHeight) {
    switch (anchor) {
        case Anchor::Corner: return value + extent / 2;
        case Anchor::Centre: return value;
        case Anchor::BottomEdge: return value - extent / 2;
        case Anchor::FullSize: return value + extent;
        case Anchor::AboveRoad: return value - roadHeight - extent / 2;
    }
    return value;
}

Fixture obstacleFixture(Shape shape) {
    return {.shape = std::move(shape), .filter = filter::kObstacle};
}

std::vector<Fixture> asSensors(std::vector<Fixture> fixtures) {
    for (Fixture& fixture : fixtures) fixture.isSensor = true;
    return fixtures;
}

}  // namespace

Look lookOf(const PlacementRecord& record, Map map) {
    switch (record.kind) {
        using enum PlacementKind;
        case Block:
        case JumpGround: return {piecePicture(map, *record.piece), kGroundScale};
        case JumpSensor: return {kPlaceholder, kJumpSensorSize, false};
        case Wall: return {kPlaceholder, kWallSize, false};
        case Water: return {mapPicture(map, "water"), kGroundScale};
        case Pickup:
        case MovingPickup: return {"image/item/cube.png", kPropScale};
        case Obstacle:
        case MovingObstacle:
            // The wedge collides by its outline, which is measured in pixels of the picture, so it
            // is shown at the scale of the ground. The other obstacles take their fixtures from
            // the size they are shown at.
            return {piecePicture(map, *record.piece), record.piece == Piece::Block3 ? kGroundScale : kPropScale};
        case Koi: return {mapPicture(map, "koi"), kGroundScale, false};
    }
    return {};
}

Vec2 centreOf(const PlacementRecord& record, Size size, float roadHeight) {
    return {centreAlong(record.anchors.x, record.point.x, size.width, roadHeight),
            centreAlong(record.anchors.y, record.point.y, size.height, roadHeight)};
}

std::vector<Fixture> fixturesOf(const PlacementRecord& record, const ShapeSet& shapeSet, Size size) {
    switch (record.kind) {
        using enum PlacementKind;
        case Block:
        case JumpGround: return shapeSet.get(*record.piece);
        // The shape is that of `Hot2`, whatever piece the record names, and `size` plays no part.
        case JumpSensor: return asSensors(shapeSet.get(Piece::Hot2));
        case Wall: return {groundFixture(boxPolygon(Rect::around({}, size)))};
        case Water: return {};
        case Pickup:
        case MovingPickup:
            return {{.shape = Circle{size.width / 2}, .friction = 0, .filter = filter::kItem, .isSensor = true}};
        case Obstacle:
        case MovingObstacle:
            // A picture 100 wide gets a radius of 35, so the circle spans 70 of its width.
            if (record.piece == Piece::Block1) return {obstacleFixture(Circle{kRoundObstacleRadius * size.width})};
            // These fixtures come with the obstacle filter already set by ShapeSet::get.
            if (record.piece == Piece::Block3) return shapeSet.get(Piece::Block3);
            return {obstacleFixture(boxPolygon(Rect::around({}, size)))};
        // The fractions are stretched by the picture's size: at 200 wide, the box runs from -74 to
        // 80 around the centre.
        case Koi: return {obstacleFixture(boxPolygon(Transform::of({}, {size.width, size.height}, 0).apply(kKoiBox)))};
    }
    return {};
}

}  // namespace dashlings
