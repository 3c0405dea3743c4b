/*
 * Builds a stage from back to front, as what is added later is drawn over what came before:
 * backdrop, the layer behind the road, the road, the layer before it, and the ceiling.
 * setStageData finds the map and the layout and drives one CourseBuilder, which gathers the
 * obstacles and moving objects into the Course it hands back. The road's height, taken from its
 * picture, is shared state: addRoad sets it, and the default ground heights and later placements
 * depend on it.
 */
#include "courses/data_stage.h"

#include <algorithm>

#include "courses/layout.h"
#include "courses/placement_kinds.h"
#include "courses/trimmings.h"
#include "engine/log.h"

namespace dashlings {
namespace {

constexpr Rect kCeiling = Rect::at({0, 160}, {kCourseWidth, 40});
constexpr Color kBoundaryColor{0, 0, 255};

// Also the obstacle's starting and greatest hp: Block1 gets 20, any other piece 1.
float hitPointsOf(Piece obstacle) {
    constexpr float kSturdy = 20;
    return obstacle == Piece::Block1 ? kSturdy : 1;
}

class CourseBuilder {
public:
    CourseBuilder(Map map, PhysicsWorld& physics, const Group& group, bool hideObjects)
        : map_(map), physics_(physics), group_(group), hideObjects_(hideObjects) {}

    void addBackdrop() const {
        for (int column = 0; column < kTilesAcross; ++column) {
            float top = 0;
            for (const std::string_view row : kSkyRows) {
                const DisplayObject sky = group_.newImage(mapPicture(map_, row));
                sky.setScale(kTileSize / sky.size().height);
                // Columns step by the scaled width, so they meet whatever the picture's
                // proportions: at 600 wide, column 2 is centred on 600 * 2.5 = 1500.
                sky.setPosition({sky.scaledSize().width * (column + 0.5f), top + kTileSize / 2});
                top += kTileSize;
            }
        }
    }

    Course addLayout(const Layout& layout) {
        // Runs before addRoad, so centreOf is given a road height of 0 for this layer.
        addLayer(layout.behindRoad);
        addRoad(layout.logsRoad);
        addLayer(layout.beforeRoad);
        // Needs the height that addRoad has just set: a road 120 high puts the ground at 1920 -
        // 120 = 1800.
        course_.startGroundY = layout.startGroundY.value_or(kCourseHeight - roadHeight_);
        course_.goalGroundY = layout.goalGroundY.value_or(kCourseHeight - roadHeight_);
        // Moves the course out, so a builder can lay out one stage only.
        return std::move(course_);
    }

    void addCeiling() const { addBoundary(kCeiling, TypeName::Sky); }

private:
    void addLayer(const std::vector<PlacementRecord>& records) {
        addFringes(group_, map_, records);
        // The pickups are the first of the things that stand on the ground, which no trimming may hide.
        const auto things = std::ranges::find(records, PlacementKind::Pickup, &PlacementRecord::kind);
        // With no still pickup in the layer, `things` is the end: every record is added here and
        // the loop after the covers does nothing.
        for (const PlacementRecord& record : std::span(records.begin(), things)) add(record);
        addEndCovers(group_, map_, records);
        for (const PlacementRecord& record : std::span(things, records.end())) add(record);
    }

    /// The tiles are only for the eye: one body from end to end has no joints to catch on.
    void addRoad(bool logged) {
        for (int i = 0; i < kTilesAcross; ++i) {
            const DisplayObject tile = group_.newImage(mapPicture(map_, "road"));
            roadHeight_ = tile.size().height;
            // Only the width is stretched, so the height read above stays true for the body and
            // the ground.
            tile.setScale({kTileSize / tile.size().width, 1});
            tile.setPosition({kTileSize * (i + 0.5f), kCourseHeight - roadHeight_ / 2});
        }
        const Rect road{0, kCourseHeight - roadHeight_, kCourseWidth, kCourseHeight};
        addBoundary(road, TypeName::Block);
        if (logged) logInfo("{}", road.centre().y);
    }

    void addBoundary(const Rect& area, TypeName typeName) const {
        if (area.isEmpty()) return;  // The road's picture is missing, and the display has said so.
        const Rectangle rectangle = group_.newRectangle(area, kBoundaryColor);
        rectangle.setAlpha(0);
        // The tag's number stays 0, which tells the road from the ground that add() numbers 1.
        physics_.addBody(rectangle, BodyType::Kinematic, Fixture{.filter = filter::kBoundary}, BodyTag{typeName});
    }

    void add(const PlacementRecord& record) {
        const Look look = lookOf(record, map_);
        const DisplayObject object = group_.newImage(look.picture).setScale(look.scale).setVisible(look.isVisible);
        // Measured after scaling, since an anchor at an edge or corner depends on the size as
        // shown.
        const Vec2 centre = centreOf(record, object.scaledSize(), roadHeight_);
        object.setPosition(record.kind == PlacementKind::Koi ? kParkingPlace : centre);

        const auto addBody = [&](const BodyTag& tag) {
            // Ground stays visible even when objects are hidden, and so does water, which gets no
            // body and never comes here.
            if (hideObjects_ && tag.typeName != TypeName::Block) object.setVisible(false);
            return physics_.addBody(object, BodyType::Kinematic, fixturesOf(record, shapeSet_, object.scaledSize()),
                                    tag);
        };
        const auto addMoving = [&](TypeName typeName, int typeNum, float hp, float hpMax) {
            addBody({.typeName = typeName, .typeNum = typeNum, .isMoving = true});
            // Keeps the true centre, even for a koi whose object was parked elsewhere.
            course_.moveObjs.push_back({object, {record.motion, centre}, hp, hpMax});
        };

        switch (record.kind) {
            using enum PlacementKind;
            case Block:
            case Wall: addBody({TypeName::Block, 1}); break;
            case JumpGround:
            case JumpSensor: addBody({TypeName::Block, 1, GroundType::Jump}); break;
            case Water: break;
            // Shares its count with moving pickups: two still ones and then a moving one are 1, 2
            // and 3.
            case Pickup: addBody({TypeName::Item, ++pickupCount_}); break;
            case Obstacle: {
                // Numbered before the push below, so the first gets 0 + 1 = 1 and lands at index
                // 0, where obstacleNumbered(1) looks. The record must name a piece, which
                // hitPointsOf reads unchecked.
                const Body body = addBody({TypeName::Obstacle, static_cast<int>(course_.obstacles.size()) + 1});
                const float hp = hitPointsOf(*record.piece);
                course_.obstacles.push_back({object, body, hp, hp});
                break;
            }
            case MovingPickup: addMoving(TypeName::Item, ++pickupCount_, 0, 0); break;
            case MovingObstacle: addMoving(TypeName::Obstacle, record.typeNum, 1, 1); break;
            case Koi: addMoving(TypeName::Obstacle, record.typeNum, 1, 0); break;
        }
    }

    Map map_;
    PhysicsWorld& physics_;
    Group group_;
    bool hideObjects_;
    // Initialised from map_, so it must stay declared after it.
    ShapeSet shapeSet_ = physicsData(map_, kCourseScale);
    float roadHeight_ = 0;
    int pickupCount_ = 0;
    Course course_;
};

}  // namespace

std::optional<Course> setStageData(int stage, PhysicsWorld& physics, const Group& courseGroup, bool hideObjects) {
    const auto map = mapOf(stage);
    if (!map) return std::nullopt;

    CourseBuilder builder(*map, physics, courseGroup, hideObjects);
    std::optional<Course> course;
    builder.addBackdrop();
    if (const auto layout = layoutOf(stage)) course = builder.addLayout(*layout);
    builder.addCeiling();
    return course;
}

}  // namespace dashlings
