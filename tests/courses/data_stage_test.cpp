/*
 * Builds whole courses on a headless device and checks them mostly by touch: a sensor is laid over
 * an area and the bodies it meets are read back with their tags. BuiltStage holds one stage, and
 * its probes feed nearly all the counts and orders compared below. Other tests read the course's
 * own lists of obstacles and moving objects, the pictures drawn, or let racers run over the
 * ground. Bodies come back in drawing order, and several tests rely on that.
 */
#include "courses/data_stage.h"

#include <algorithm>
#include <numeric>

#include <gmock/gmock.h>

#include "courses/layouts/stages.h"
#include "support/headless_device.h"

namespace dashlings {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The y of the road's surface. As y grows downwards, a thing 242 above the road has its bottom at
// 1888 - 242 = 1646.
constexpr float kRoadTop = 1888;
/// The parking place too.
constexpr Rect kEverywhere{-1000, -1000, 20000, 2500};

struct BuiltStage {
    // The course is built by the last initializer, when the device, the group and the physics
    // world it needs exist. Moving `course` up among the members would break this.
    explicit BuiltStage(int stage, bool hideObjects = false, Vec2 gravity = {})
        : physics(device.engine, gravity), course(setStageData(stage, physics, group, hideObjects)) {}

    // The body's object goes on the stage and not into `group`, so neither probes nor racers are
    // ever counted as part of the course.
    Body addRacer(const Rect& area, Fixture fixture) {
        const Body racer =
            physics.addBody(device.engine.stage().newRectangle(area, kBlack), BodyType::Dynamic, fixture);
        racer.setFixedRotation(true);
        return racer;
    }

    /// The course's bodies that something with `filter` would touch in `area`, back to front.
    std::vector<Body> bodiesIn(const Rect& area, CollisionFilter filter = filter::kRacer) {
        std::vector<Body> touched;
        Owner owner(device.engine);
        // Both sides of a contact are kept, without asking which is the probe. The probe drops out
        // below, as it is no child of `group`.
        physics.setContactListener(owner.bind([&](const Contact& contact) {
            if (contact.phase == ContactPhase::Began) touched.insert(touched.end(), {contact.first, contact.second});
        }));
        // A sensor reports what it overlaps without pushing it, so the course stays as built and
        // can be probed again.
        const Body probe = addRacer(area, {.filter = filter, .isSensor = true});
        // Contacts are reported while frames run, so the probe must stay until after this.
        device.runFrames();
        probe.object().remove();

        std::vector<Body> bodies;
        // Walking the children instead of the contacts gives the drawing order. It also gives a
        // body once, even if several of its fixtures were touched.
        for (const DisplayObject& object : group.children()) {
            const auto found = std::ranges::find(touched, object, &Body::object);
            if (found != touched.end()) bodies.push_back(*found);
        }
        return bodies;
    }

    // Finds only what a racer can touch, since it probes with the default filter. Each body found
    // must carry a BodyTag, which is read without a check.
    std::vector<Body> bodiesNamed(TypeName typeName) {
        auto bodies = bodiesIn(kEverywhere);
        std::erase_if(bodies, [&](const Body& body) { return body.tag<BodyTag>()->typeName != typeName; });
        return bodies;
    }

    // The order of these members matters: each is made from those above it, and they are destroyed
    // in reverse.
    test::SteppedClock clock;
    test::HeadlessDevice device{clock};
    Group group = device.engine.stage().newGroup();
    PhysicsWorld physics;
    std::optional<Course> course;
};

// Reads one field of each body's tag and keeps the order of the bodies, so that a whole sequence
// can be compared at once.
template <class Field>
std::vector<Field> tagsOf(const std::vector<Body>& bodies, Field BodyTag::*field) {
    std::vector<Field> values;
    for (const Body& body : bodies) values.push_back(body.tag<BodyTag>()->*field);
    return values;
}

// For 3 this gives 1, 2, 3; for 0 it is empty.
std::vector<int> oneTo(int last) {
    std::vector<int> numbers(last);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

TEST(DataStage, BuildsEveryCourseWithItsObjectsAndGroundHeights) {
    // The rows must stand in the order of `layouts::kCourses`, because the comparison below goes
    // pair by pair. `sturdyObstacles` counts those of the `obstacles` that have 20 hp, so stage 1
    // has 24 in all, 11 of them sturdy.
    const struct {
        int stage, bodies, pickups, jumpGround, obstacles, sturdyObstacles, moving;
        float startGroundY, goalGroundY;
    } cases[] = {
        {1, 70, 18, 0, 24, 11, 0, kRoadTop, kRoadTop}, {2, 74, 17, 0, 12, 4, 0, 1418, 1418},
        {3, 73, 15, 0, 13, 3, 0, kRoadTop, 1615},      {6, 73, 15, 8, 18, 4, 3, kRoadTop, kRoadTop},
        {7, 87, 15, 4, 21, 6, 2, kRoadTop, 1430},      {8, 101, 13, 9, 21, 6, 2, kRoadTop, kRoadTop},
        {11, 54, 10, 0, 17, 5, 4, kRoadTop, kRoadTop}, {12, 53, 10, 0, 13, 5, 3, kRoadTop, kRoadTop},
        {13, 79, 14, 0, 12, 5, 11, kRoadTop, 1513},
    };
    // A new course gets its counts here.
    EXPECT_TRUE(std::ranges::equal(
        cases, layouts::kCourses, {}, [](const auto& c) { return c.stage; }, &layouts::CourseEntry::stage));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        BuiltStage built(c.stage);
        ASSERT_TRUE(built.course);
        Course& course = *built.course;
        EXPECT_EQ(course.startGroundY, c.startGroundY);
        EXPECT_EQ(course.goalGroundY, c.goalGroundY);
        EXPECT_EQ(std::ssize(course.moveObjs), c.moving);

        const auto bodies = built.bodiesIn(kEverywhere);
        EXPECT_EQ(std::ssize(bodies), c.bodies);
        EXPECT_EQ(std::ranges::count(tagsOf(bodies, &BodyTag::gType), GroundType::Jump), c.jumpGround);
        // Compares the sequence and not just the count: the 18 pickups of stage 1 must be numbered
        // 1 to 18 in drawing order, with no gap or repeat.
        EXPECT_EQ(tagsOf(built.bodiesNamed(TypeName::Item), &BodyTag::typeNum), oneTo(c.pickups));

        EXPECT_EQ(std::ssize(course.obstacles), c.obstacles);
        EXPECT_EQ(std::ranges::count(course.obstacles, 20, &Obstacle::hp), c.sturdyObstacles);
        // The addresses are compared, so a tag must lead to the very element in the course's list;
        // damage done to a copy would be lost.
        for (Obstacle& obstacle : course.obstacles)
            EXPECT_EQ(course.obstacleOf(*obstacle.body.tag<BodyTag>()), &obstacle);
    }
}

TEST(DataStage, BuildsOnlyBackdropAndCeilingWithoutACourseAndNothingWithoutAMap) {
    // These stages belong to a map but have no layout, unlike those outside 1 to 15 further down.
    for (const int stage : {4, 10, 15}) {
        BuiltStage built(stage);
        EXPECT_FALSE(built.course);
        const auto objects = built.group.children();
        // Tiles of 640 by 640 fill 19200 by 1920 in 30 columns and 3 rows, which makes 90. The
        // last tile is therefore number 89, and the ceiling follows as number 90.
        ASSERT_EQ(objects.size(), 91u);
        EXPECT_EQ(objects[89].bounds(), (Rect{18560, 1280, 19200, 1920}));
        EXPECT_EQ(objects[90].bounds(), (Rect{0, 160, 19200, 200}));
        EXPECT_THAT(tagsOf(built.bodiesIn(kEverywhere), &BodyTag::typeName), ElementsAre(TypeName::Sky));
    }
    for (const int stage : {-1, 0, 16}) {
        BuiltStage built(stage);
        EXPECT_FALSE(built.course);
        EXPECT_THAT(built.group.children(), IsEmpty());
    }
}

TEST(DataStage, PlacesObjectsByTheirAnchors) {
    BuiltStage first(1);
    const auto pickups = first.bodiesNamed(TypeName::Item);
    EXPECT_EQ(pickups.at(0).object().position(), Vec2(2113, 1621));
    // Indices start at 0 and pickup numbers at 1, so this is pickup 4. It is held by its bottom
    // edge, whatever the height of its picture.
    EXPECT_EQ(pickups.at(3).object().bounds().bottom, kRoadTop - 242);
    EXPECT_EQ(first.course->obstacleNumbered(1)->object.bounds(), Rect::at({1900, 1805}, {114, 98}));
    // A position is an object's centre. The 49 is half of 98, the height checked for obstacle 1,
    // below the same top of 1805.
    EXPECT_EQ(first.course->obstacleNumbered(8)->object.position(), Vec2(6830, 1805 + 49));

    BuiltStage third(3);
    const DisplayObject boulder = third.course->obstacleNumbered(4)->object;
    // The whole scaled size is added to the record's point here; for a point at the top left
    // corner it would be half.
    EXPECT_EQ(boulder.position(), Vec2(5467 + boulder.scaledSize().width, 1264 + boulder.scaledSize().height));

    BuiltStage sixth(6);
    const MovingObject& swinging = sixth.course->moveObjs.back();
    EXPECT_EQ(swinging.object.bounds(), (Rect{18029, 1409, 18077, 1457}));
    // The movement is centred on the place where the object is built, here (18053, 1433).
    EXPECT_EQ(swinging.moveData.centre, swinging.object.position());
}

TEST(DataStage, ParksKoiOutOfSightUntilTheyLeap) {
    BuiltStage built(11);
    const MovingObject& koi = built.course->moveObjs.at(2);
    EXPECT_FALSE(koi.object.isVisible());
    EXPECT_EQ(koi.object.position(), kParkingPlace);
    EXPECT_EQ(koi.hpMax, 0);
    EXPECT_EQ(koi.moveData.kind, MoveKind::PopUp);
    EXPECT_EQ(koi.moveData.firstDelay, 1.5f);
    // The leap is centred on the place in the layout, not on the parked object. The centre
    // therefore can't be read from the object's position once it is parked.
    EXPECT_EQ(koi.moveData.centre, Rect::at({14114, 1664}, koi.object.size()).centre());
}

TEST(DataStage, ABlowOnAMovingObstacleDamagesNoOtherObstacle) {
    for (const int stage : {6, 11, 12, 13}) {
        BuiltStage built(stage);
        Course& course = *built.course;
        auto moving = built.bodiesNamed(TypeName::Obstacle);
        // Fixed obstacles are drawn before the moving ones, so cutting off as many as the course
        // lists leaves just the moving ones. Building them in another order would break this step.
        moving.erase(moving.begin(), moving.begin() + std::ssize(course.obstacles));
        EXPECT_FALSE(moving.empty());
        for (const Body& body : moving) EXPECT_EQ(course.obstacleOf(*body.tag<BodyTag>()), nullptr) << stage;
        // Numbers run from 1 to the size of the list, so 0 and size + 1 are the nearest that must
        // find nothing.
        EXPECT_EQ(course.obstacleNumbered(0), nullptr);
        EXPECT_EQ(course.obstacleNumbered(static_cast<int>(course.obstacles.size()) + 1), nullptr);
    }
}

TEST(DataStage, BlowsMeetOnlyObstaclesAndNoAttackMeetsAPickup) {
    BuiltStage built(1);
    const auto struck = built.bodiesIn(kEverywhere, filter::kBlow);
    // The 24 are the obstacles that the table above gives for stage 1, which has no moving ones to
    // add.
    EXPECT_EQ(tagsOf(struck, &BodyTag::typeName), std::vector(24, TypeName::Obstacle));
    const auto shot = built.bodiesIn(kEverywhere, filter::kProjectile);
    EXPECT_EQ(shot.size(), built.bodiesIn(kEverywhere).size() - built.bodiesNamed(TypeName::Item).size());
}

TEST(DataStage, ARacerOnTheRoadReachesTheSensorOfSunkenHotGround) {
    BuiltStage built(7);
    // The area is 35 by 50, about a small racer's size, and ends 1 above the road. The sensor must
    // reach up that far, though the ground itself is sunken.
    const auto touched = built.bodiesIn({7690, kRoadTop - 51, 7725, kRoadTop - 1});
    EXPECT_THAT(tagsOf(touched, &BodyTag::gType), testing::Contains(GroundType::Jump));
}

TEST(DataStage, DrawsTheRoadOverTheGroundAndPondsAndKoiOverTheRoad) {
    BuiltStage built(13);
    // Brings the part of the course from (1100, 1600) onwards to the top left of the screen, where
    // the koi set to (1200, 1800) can be seen.
    built.group.setPosition({-1100, -1600});
    built.course->moveObjs.at(1).object.setVisible(true).setPosition({1200, 1800});
    std::vector<std::string> pictures;
    for (const test::Drawn& drawn : built.device.look()) {
        // Neighbouring tiles of one picture count once, which leaves the order of the layers. A
        // picture that came back after another would be listed twice and fail the test.
        if (pictures.empty() || pictures.back() != drawn.name) pictures.push_back(drawn.name);
    }
    const auto garden = [](std::string_view name) { return mapPicture(Map::Garden, name); };
    EXPECT_THAT(pictures, ElementsAre(garden("sky3"), garden("floor"), garden("road"), garden("water"), garden("bank"),
                                      garden("koi")));
}

TEST(DataStage, HiddenObjectsKeepTheirBodies) {
    BuiltStage built(6, true);
    const auto bodies = built.bodiesIn(kEverywhere);
    EXPECT_EQ(bodies.size(), BuiltStage(6).bodiesIn(kEverywhere).size());
    for (const Body& body : bodies) {
        const TypeName typeName = body.tag<BodyTag>()->typeName;
        // Blocks and the ceiling are not among the hidden objects, so they must stay visible.
        EXPECT_EQ(body.object().isVisible(), typeName == TypeName::Block || typeName == TypeName::Sky);
    }
}

TEST(DataStage, NoRacerCatchesOnTheJointsOfAPlateau) {
    const struct {
        int stage;
        float from, to, top;
    } plateaus[] = {{3, 17950, 19100, 1620}, {7, 17550, 19100, 1429}, {13, 2700, 3900, 1513}};
    for (const auto& plateau : plateaus) {
        BuiltStage built(plateau.stage, false, {0, 40});
        std::vector<Body> racers;
        for (int i = 0; i < 100; ++i) {
            const Size size = i % 2 ? Size{35, 51} : Size{56, 88};
            // The racers start with their feet exactly on the plateau and 0.37 apart, so they meet
            // each joint at many different fractions of a unit. Two sizes take turns.
            const Rect area = Rect::at({plateau.from + 0.37f * i, plateau.top - size.height}, size);
            racers.push_back(built.addRacer(area, {.density = 10, .friction = 0, .filter = filter::kRacer}));
        }
        for (int frame = 0; frame < 150; ++frame) {
            // The speed forwards is renewed for each frame, but the vertical one is kept, so that
            // gravity goes on pressing the racer onto the joints. Only a racer that is really held
            // falls short of `to`.
            for (const Body& racer : racers) racer.setVelocity({400, racer.velocity().y});
            built.device.runFrames();
        }
        EXPECT_EQ(std::ranges::count_if(racers, [&](const Body& racer) { return racer.object().x() < plateau.to; }), 0)
            << "stage " << plateau.stage;
    }
}

}  // namespace
}  // namespace dashlings
