/*
 * Drops boxes onto a kinematic ground and checks where they come to rest and which contacts the
 * listener hears. A body and its display object move together, so the tests run the headless
 * device for a while and then read the object's position. The world sits in an optional so that a
 * test can end it midway.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include "support/headless_device.h"

namespace dashlings::test {
namespace {

class PhysicsTest : public ::testing::Test {
protected:
    Body addBox(const Rect& box, BodyType type, int tag, const Fixture& fixture = {}) {
        return world->addBody(device.engine.stage().newRectangle(box, kWhite), type, fixture, tag);
    }

    SteppedClock clock;
    HeadlessDevice device{clock};
    Owner owner{device.engine};
    std::optional<PhysicsWorld> world{std::in_place, device.engine, Vec2{0, 40}};
    // The initialiser calls addBox, so this member has to stay below device and world.
    Body ground = addBox({-1000, 100, 1000, 132}, BodyType::Kinematic, 1);
};

TEST_F(PhysicsTest, ABodyLandsAndItsObjectFollows) {
    const Body box = addBox({0, 0, 20, 20}, BodyType::Dynamic, 2);
    std::vector<int> tagSums;
    world->setContactListener(owner.bind(
        [&](const Contact& contact) { tagSums.push_back(*contact.first.tag<int>() + *contact.second.tag<int>()); }));

    device.runFor(1s);
    EXPECT_NEAR(box.object().y(), 90, 1);
    // Tags 2 and 1 add up to 3, and a single entry means the landing was reported once.
    EXPECT_EQ(tagSums, std::vector{3});
}

TEST_F(PhysicsTest, AWingJumpIsNotClipped) {
    const Body box = addBox({0, 0, 20, 20}, BodyType::Dynamic, 2);
    box.setVelocity({400, -1905});
    device.runFrames();
    EXPECT_NEAR(box.velocity().x, 400, 0.01);
    // Gravity's 40 is the sole change, -1905 + 40 = -1865, with no speed limit cutting in.
    EXPECT_NEAR(box.velocity().y, -1865, 0.01);
}

TEST_F(PhysicsTest, ASleepingBodyFollowsItsObject) {
    const Body box = addBox({0, 80, 20, 100}, BodyType::Dynamic, 2);
    device.runFor(3s);
    // The ground ends at x 1000, so a body that stayed asleep would hang here at y 0.
    box.object().setPosition({2000, 0});
    device.runFor(1s);
    EXPECT_NEAR(box.object().x(), 2000, 0.01);
    EXPECT_GT(box.object().y(), 500);
}

TEST_F(PhysicsTest, FiltersAndSensorsLetABodyThrough) {
    const Body unseen = addBox({0, 0, 20, 20}, BodyType::Dynamic, 2, {.filter = {2, 4}});
    const Body sensor = addBox({50, 0, 70, 20}, BodyType::Dynamic, 3, {.shape = Circle{10}, .isSensor = true});
    std::vector<ContactPhase> phases;
    world->setContactListener(owner.bind([&](const Contact& contact) { phases.push_back(contact.phase); }));

    device.runFor(1s);
    EXPECT_GT(unseen.object().y(), 500);
    EXPECT_GT(sensor.object().y(), 500);
    EXPECT_EQ(phases, (std::vector{ContactPhase::Began, ContactPhase::Ended}));
}

TEST_F(PhysicsTest, ABodyGoesWithItsObject) {
    const Body box = addBox({0, 80, 20, 100}, BodyType::Dynamic, 2);
    device.runFor(3s);
    ground.object().remove();
    EXPECT_FALSE(ground);
    device.runFor(1s);
    EXPECT_GT(box.object().y(), 500);
}

TEST_F(PhysicsTest, AListenerMayEndTheWorld) {
    const Body first = addBox({0, 0, 20, 20}, BodyType::Dynamic, 2);
    addBox({50, 0, 70, 20}, BodyType::Dynamic, 3);
    int contacts = 0;
    world->setContactListener(owner.bind([&] {
        // Both boxes start at the same height, so a count of 1 shows that no contact follows the
        // end of the world.
        world.reset();
        ++contacts;
    }));

    device.runFor(1s);
    EXPECT_EQ(contacts, 1);
    // A handle that outlives the world ignores writes and reads as zero.
    first.setVelocity({1, 1});
    EXPECT_EQ(first.velocity(), Vec2{});
}

}  // namespace
}  // namespace dashlings::test
