/*
 * Checks the collision outlines of the map pieces: how they are cut into polygons, that these fill
 * the rim, and that sizes and extents stay as the layouts need them. A few small geometry helpers
 * do the measuring, all with y growing downwards and corners running clockwise. The last test
 * covers the division of the stages among the maps.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "courses/shape_set.h"
#include "support/assets.h"

namespace dashlings {
namespace {

using enum Map;
using enum Piece;

/// Positive when the way from `a` over `b` to `c` turns clockwise on screen.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    // The cross product of the two ways from `a`, which is twice the triangle's signed area. For
    // (0,0), (1,0), (1,1) it is 1 * 1 - 0 * 0 = 1, a clockwise turn.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Adds up a fan of signed triangles around corner 0. Parts outside a hollow shape cancel out, so
// this holds for rims that are not convex. A clockwise 2 by 2 square gives 2 + 2 = 4.
float areaOf(const Polygon& polygon) {
    float area = 0;
    for (std::size_t i = 2; i < polygon.size(); ++i) area += turn(polygon[0], polygon[i - 1], polygon[i]) / 2;
    return area;
}

// Holds each edge against all the other corners, not just the next one. A five-pointed star turns
// the same way at each corner and would pass the simpler check. Three corners in a line give 0 and
// fail too.
bool isConvexAndClockwise(const Polygon& polygon) {
    const std::size_t corners = polygon.size();
    for (std::size_t i = 0; i < corners; ++i) {
        for (std::size_t ahead = 2; ahead < corners; ++ahead) {
            if (turn(polygon[i], polygon[(i + 1) % corners], polygon[(i + ahead) % corners]) <= 0) return false;
        }
    }
    return true;
}

std::vector<Polygon> polygonsOf(Map map, Piece piece, float scale = 1) {
    std::vector<Polygon> polygons;
    // `std::get` throws if a piece has a fixture that is not a polygon, which fails the test.
    for (const Fixture& fixture : physicsData(map, scale).get(piece))
        polygons.push_back(std::get<Polygon>(fixture.shape));
    return polygons;
}

TEST(Outlines, AreCutIntoPolygonsThatThePhysicsTakesAndThatFillTheRim) {
    for (const Map map : kMaps) {
        for (const Outline& outline : outlinesOf(map)) {
            SCOPED_TRACE(piecePicture(map, outline.piece));
            float area = 0;
            for (const Polygon& polygon : polygonsOf(map, outline.piece)) {
                EXPECT_THAT(polygon.size(), testing::AllOf(testing::Ge(3u), testing::Le(8u)));
                EXPECT_TRUE(isConvexAndClockwise(polygon));
                area += areaOf(polygon);
            }
            Polygon rim;
            for (const auto [x, y] : outline.rim) rim.push_back({x, y});
            // A gap between the polygons makes their sum smaller than the rim's area, and an
            // overlap makes it larger. The tolerance of 1 is for rounding.
            EXPECT_NEAR(area, areaOf(rim), 1);
        }
    }
}

TEST(Outlines, HaveTheSizeOfTheirPictures) {
    for (const Map map : kMaps) {
        for (const Outline& outline : outlinesOf(map)) {
            if (outline.piece == Hot2) continue;
            const std::string picture = piecePicture(map, outline.piece);
            EXPECT_EQ(test::pictureSize(picture), Size(outline.width, outline.height)) << picture;
        }
    }
}

TEST(Outlines, KeepTheExtentsThatTheLayoutsAreMadeFor) {
    // `corners` lists the corner count of each polygon in order, so {5, 3, 3} means three
    // polygons. Extents are compared exactly: moving an outline by half a unit fails here, because
    // the places in the layouts depend on it.
    const struct {
        Map map;
        Piece piece;
        std::vector<std::size_t> corners;
        Rect extent;
    } cases[] = {
        {Mountain, Mountain1, {5, 3, 3}, {-512, -200, 511.5, 255.5}},
        {Mountain, Mountain2, {5, 3, 3, 6}, {-256.5, -182.5, 255.5, 255.5}},
        {Mountain, Mountain3, {3, 4, 6, 4, 3}, {-512.5, -61.5, 511.5, 127.5}},
        {Mountain, Mountain4, {5, 3, 3, 5, 3}, {-255, -182.5, 255.5, 255.5}},
        {Mountain, DanB, {6}, {-128.5, -240.5, 127.5, 255.5}},
        {Mountain, Floor, {4, 3}, {-256.5, -16.5, 255.5, 15.5}},
        {Mountain, Iwa1, {8, 5, 3, 3}, {-256.5, 31.5, 255.5, 127.5}},
        {Mountain, Iwa2, {8, 3, 3}, {-508, 53.5, 509, 255.5}},
        {Mountain, Block3, {7, 3}, {-56.5, -48.5, 56, 48}},
        {Desert, Mountain1, {4, 8, 3, 4}, {-256.5, -80.5, 255, 255.5}},
        {Desert, Mountain2, {8, 7, 8}, {-511.5, -118.5, 511.5, 255.5}},
        {Desert, Mountain3, {8, 3, 7}, {-512, 0.5, 511.5, 255.5}},
        {Desert, DanL, {5}, {-128.5, -234.5, 127.5, 255.5}},
        {Desert, Floor, {8, 4}, {-213.5, 109.5, 212.5, 255}},
        {Desert, Iwa1, {8, 6, 4, 3, 3}, {-256.5, -73.5, 255.5, 255.5}},
        {Desert, Iwa2, {6, 5}, {-255, -1.5, 255.5, 127.5}},
        {Desert, Hot, {5, 6, 4}, {-256.5, 114.5, 255.5, 255.5}},
        {Desert, Hot2, {6, 4, 4}, {-252.5, 113.5, 251.5, 151}},
        {Garden, Mountain2, {8, 6, 3, 3, 8, 4, 3}, {-494.5, -120.5, 488.5, 112.5}},
        {Garden, Mountain3, {8, 6, 8, 3, 3}, {-512, -113.5, 511.5, 127.5}},
        {Garden, Dan, {5}, {-128, -151, 128, 256}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(piecePicture(c.map, c.piece));
        std::vector<std::size_t> corners;
        // Growth starts from a point inside the expected extent. Starting from (0, 0) would be
        // wrong for pieces such as the desert's Hot, whose outline begins at y 114.5 and doesn't
        // contain that point.
        Rect extent = Rect::at(c.extent.centre(), {});
        for (const Polygon& polygon : polygonsOf(c.map, c.piece)) {
            corners.push_back(polygon.size());
            for (const Vec2 corner : polygon) extent = extent.unionWith(Rect::at(corner, {}));
        }
        EXPECT_EQ(corners, c.corners);
        EXPECT_EQ(extent, c.extent);
    }
}

TEST(Outlines, ScaleWithoutTouchingOtherSets) {
    EXPECT_EQ(polygonsOf(Mountain, Floor, 2).back(), (Polygon{{-508, -23}, {-510, 31}, {-513, 24}}));
    // Asked for after the doubled set, the plain one must still have half its values: -508 there
    // is -254 here.
    EXPECT_EQ(polygonsOf(Mountain, Floor).back(), (Polygon{{-254, -11.5}, {-255, 15.5}, {-256.5, 12}}));
}

TEST(Maps, OwnFiveStagesEach) {
    // The first and the last stage of each map are tried, where a division by five would go wrong
    // first.
    for (const int stage : {1, 5}) EXPECT_EQ(getMapName(stage), "mountain");
    for (const int stage : {6, 10}) EXPECT_EQ(getMapName(stage), "desert");
    for (const int stage : {11, 15}) EXPECT_EQ(getMapName(stage), "garden");
    for (const int stage : {-3, 0, 16}) EXPECT_EQ(getMapName(stage), std::nullopt);
}

}  // namespace
}  // namespace dashlings
