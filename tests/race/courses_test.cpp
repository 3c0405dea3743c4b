#include <filesystem>
#include <map>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "courses/data_stage.h"
#include "frame/stages.h"
#include "support/assets.h"
#include "support/racing/pilot.h"
#include "support/racing/trial_race.h"

namespace dashlings::test {
namespace {

constexpr float kPlacesApart = 150;
constexpr float kProbeStep = 8;

/// The shape of a racer's body around its position.
Polygon bodyOf(Size size) {
    return boxPolygon({-0.35f * size.width, -0.35f * size.height, 0.35f * size.width, 0.45f * size.height});
}

/// Whatever a racer comes down on: ground and obstacles that stay where they are.
bool carries(const Body& body) {
    const BodyTag* const tag = body.tag<BodyTag>();
    return tag && !tag->isMoving && (tag->typeName == TypeName::Block || tag->typeName == TypeName::Obstacle);
}

/// Only the course's blocks and its road.
bool isGround(const Body& body) {
    const BodyTag* const tag = body.tag<BodyTag>();
    return tag && tag->typeName == TypeName::Block;
}

/// A column of probes at `x`, from `top` down to the bottom of the course, `step` apart, held for a frame: where
/// each stood, and the index of the first that met something `carries` admits, or the count when none did.
std::pair<std::vector<Vec2>, std::size_t> probeColumn(HeadlessDevice& device, PhysicsWorld& physics, const Group& group,
                                                      const Fixture& probe, float x, float top, float step,
                                                      bool (*carries)(const Body&)) {
    std::vector<Body> column;
    for (float y = top; y < kCourseHeight; y += step) {
        const DisplayObject object = group.newGroup().setPosition({x, y});
        column.push_back(physics.addBody(object, BodyType::Dynamic, probe, static_cast<int>(column.size())));
    }
    std::vector<bool> isBlocked(column.size());
    Owner owner(device.engine);
    physics.setContactListener(owner.bind([&](const Contact& contact) {
        for (const auto& [mine, other] : {std::pair{contact.first, contact.second}, {contact.second, contact.first}}) {
            if (const int* index = mine.tag<int>(); index && carries(other)) isBlocked[*index] = true;
        }
    }));
    device.runFrames();
    std::vector<Vec2> places;
    for (const Body& body : column) {
        places.push_back(body.object().position());
        body.object().remove();
    }
    return {places, static_cast<std::size_t>(std::ranges::find(isBlocked, true) - isBlocked.begin())};
}

/// Where a racer of this size can come to stand, every 150 units along the course, as a wing could put it there: the
/// positions of its body, from the start to the goal line.
std::vector<Vec2> standingPlaces(int stage, Size size) {
    SteppedClock clock;
    HeadlessDevice device{clock};
    PhysicsWorld physics(device.engine, {});
    const Group group = device.engine.stage().newGroup();
    const std::optional<Course> course = setStageData(stage, physics, group);

    std::vector<Vec2> places;
    const Fixture probe{.shape = bodyOf(size), .filter = filter::kRacer, .isSensor = true};
    for (float x = kPlacesApart; x < race::kGoalLine; x += kPlacesApart) {
        // A column of bodies from the ceiling to the road, each a little below the last. The first ground below open
        // sky is what a racer coming down from a wing's height meets.
        const auto [column, ground] = probeColumn(device, physics, group, probe, x, size.height, kProbeStep, carries);
        if (ground != 0 && ground != column.size()) places.push_back(column[ground - 1]);
    }
    return places;
}

/// The top of the first course block or road below open sky at each x: where a racer coming down there lands.
std::vector<float> groundBelowTheSky(int stage, const std::vector<float>& xs) {
    constexpr float kStep = 2;
    SteppedClock clock;
    HeadlessDevice device{clock};
    PhysicsWorld physics(device.engine, {});
    const Group group = device.engine.stage().newGroup();
    const std::optional<Course> course = setStageData(stage, physics, group);
    const Fixture probe{
        .shape = boxPolygon({-1, -kStep / 2, 1, kStep / 2}), .filter = filter::kRacer, .isSensor = true};

    std::vector<float> tops;
    for (const float x : xs) {
        const auto [column, ground] = probeColumn(device, physics, group, probe, x, kStep, kStep, isGround);
        tops.push_back(ground == column.size() ? kCourseHeight : column[ground].y);
    }
    return tops;
}

TEST(Routes, LandWhereTheirLayoutPutsThem) {
    struct Spot {
        int stage;
        float x;
        float top;
        const char* what;
    };
    // The water's top is at 1664: every way across a pond stands above it.
    const Spot spots[] = {
        {11, 4830, 1518, "the left of the column at 4812"},
        {11, 4935, 1513, "the middle of the column at 4812"},
        {11, 5060, 1513, "the right of the column at 4812"},
        {11, 15290, 1518, "the left of the first column at 15266"},
        {11, 15500, 1513, "the right of the first column at 15266"},
        {11, 15540, 1518, "the left of the second column at 15522"},
        {11, 6880, 1366, "the first bridge over the first pond"},
        {11, 13726, 1428, "the first bridge over the third pond"},
        {11, 14308, 1344, "the middle bridge over the third pond"},
        {11, 14914, 1266, "the last bridge over the third pond"},
        {12, 3807, 1427, "the bridge before the first pond"},
        {12, 4346, 1378, "the bridge after the first pond"},
        {12, 5007, 1643, "the bridge over the second pond"},
        {13, 8513, 1158, "the bridge before the second pond"},
        {13, 9313, 1158, "the bridge after the second pond"},
        {13, 18560, 1513, "a column under the goal line"},
    };
    std::map<int, std::vector<float>> xs;
    for (const Spot& spot : spots) xs[spot.stage].push_back(spot.x);
    std::map<int, std::vector<float>> tops;
    for (const auto& [stage, each] : xs) tops[stage] = groundBelowTheSky(stage, each);
    std::map<int, std::size_t> next;
    for (const Spot& spot : spots) {
        EXPECT_NEAR(tops[spot.stage].at(next[spot.stage]++), spot.top, 4) << spot.stage << ": " << spot.what;
    }
}

class EveryCourse : public ::testing::TestWithParam<int> {
protected:
    EveryCourse() { world.open(device, ScreenId::Home); }

    TestWorld world;
    GameDevice& device = world.addPlayer("Ann");
};

TEST_P(EveryCourse, CanBeFinishedByEveryCharacterByJumpingAlone) {
    for (int slot = 1; slot <= kCharaSlots; ++slot) {
        TrialRace trial(world, device, {GetParam(), {racerOf(1, characterInSlot(slot))}, 1, 1});
        Pilot pilot(Pilot::Skill::JumpOnly, slot);
        trial.beforeFrame = [&] { pilot.steer(trial.world()); };
        EXPECT_TRUE(world.runUntil([&] { return trial.world().isOver(); }, 90s))
            << nameOf(characterInSlot(slot)) << " stopped at x " << trial.racer(0).position().x;
    }
}

TEST_P(EveryCourse, HasItsPostcardInTheLobby) {
    EXPECT_TRUE(std::filesystem::exists(assetFile(fmt::format("image/room/map{}.png", GetParam()))));
}

TEST_P(EveryCourse, CanBeFinishedFromEverywhereARacerCanStand) {
    // The weakest jumper of each size.
    for (const Character character : {Character::Egg1, Character::Pantsu1}) {
        SCOPED_TRACE(nameOf(character));
        TrialRace trial(world, device, {GetParam(), {racerOf(1, character)}, 1, 1});
        world.runFor(300ms);
        race::Racer& racer = trial.racer(0);
        Pilot pilot(Pilot::Skill::JumpOnly, 1);
        trial.beforeFrame = [&] { pilot.steer(trial.world()); };

        // From the goal backwards: a place is good when a racer set down there comes to a good place further on, or
        // close to the goal line.
        std::vector<Vec2> places = standingPlaces(GetParam(), racer.size());
        ASSERT_GT(places.size(), race::kGoalLine / kPlacesApart * 0.9);
        std::ranges::sort(places, std::greater{}, &Vec2::x);
        std::vector<Vec2> good;
        const auto isNearGood = [&](Vec2 from) {
            const Vec2 here = racer.position();
            if (here.x > race::kGoalLine - kPlacesApart) return true;
            return !racer.isAirborne() && std::ranges::any_of(good, [&](Vec2 place) {
                return place.x > from.x + 30 && std::abs(place.x - here.x) < 60 && std::abs(place.y - here.y) < 20;
            });
        };
        for (const Vec2 place : places) {
            trial.act([&] {
                racer.moveTo(place);
                racer.setVelocity({});
                racer.figure.moveTo(place);
            });
            if (world.runUntil([&] { return isNearGood(place); }, 60s)) {
                good.push_back(place);
            } else {
                ADD_FAILURE() << "stuck from (" << place.x << ", " << place.y << ") at (" << racer.position().x << ", "
                              << racer.position().y << ")";
            }
            ASSERT_FALSE(trial.world().goalFlag());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stage, EveryCourse, ::testing::ValuesIn(kStagesWithCourse),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dashlings::test
