/*
 * Keeps a Box2D world and the display objects in agreement. A step clears out bodies that have
 * gone, copies objects the game has moved onto their bodies, advances the world and copies the
 * bodies back onto their objects. Contacts are gathered along the way and reach the listener once
 * the simulation has finished. The simulation owns the BodyStates; a Body holds a weak reference
 * and looks its state up again on each use.
 */
#include "engine/physics.h"

#include <numbers>

#include <box2d/box2d.h>

#include "engine/engine.h"

namespace dashlings {

struct BodyState : std::enable_shared_from_this<BodyState> {
    b2Body* body = nullptr;
    DisplayObject object;
    std::any tag;
    bool removed = false;
    /// Where object and body last agreed; an object found elsewhere was moved by the game.
    Vec2 position;
    float rotation = 0;

    bool isGone() const { return removed || !object; }
};

namespace {

/// Box2D limits the distance per step: one step a frame would clip a wing jump.
constexpr int kStepsPerFrame = 2;
constexpr float kStepSeconds = 1.0f / (kFramesPerSecond * kStepsPerFrame);
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// 60 units become 2 metres; toUnits() turns them back into 60.
b2Vec2 toMetres(Vec2 units) {
    return {units.x / PhysicsWorld::kUnitsPerMetre, units.y / PhysicsWorld::kUnitsPerMetre};
}

Vec2 toUnits(b2Vec2 metres) {
    return Vec2{metres.x, metres.y} * PhysicsWorld::kUnitsPerMetre;
}

// The definition only points at a shape until CreateFixture copies it, so both shapes are declared
// out here, where they outlive the branch that fills one of them.
void addFixture(b2Body& body, const Fixture& fixture, const DisplayObject& object) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef definition;
    if (const auto* round = std::get_if<Circle>(&fixture.shape)) {
        circle.m_radius = round->radius / PhysicsWorld::kUnitsPerMetre;
        definition.shape = &circle;
    } else {
        const auto* given = std::get_if<Polygon>(&fixture.shape);
        // Only the scale goes into the vertices. The body carries position and rotation itself,
        // but has no scale.
        const Rect drawn = Transform::of({}, object.scale(), 0).apply(object.localBounds());
        std::vector<b2Vec2> vertices;
        // `given` is null for an OwnRectangle, which takes the four corners of the drawn box
        // instead.
        for (const Vec2 vertex : given ? *given : boxPolygon(drawn)) vertices.push_back(toMetres(vertex));
        polygon.Set(vertices.data(), static_cast<int>(vertices.size()));
        definition.shape = &polygon;
    }
    definition.density = fixture.density;
    definition.friction = fixture.friction;
    definition.restitution = fixture.bounce;
    definition.isSensor = fixture.isSensor;
    definition.filter.categoryBits = fixture.filter.categoryBits;
    definition.filter.maskBits = fixture.filter.maskBits;
    definition.filter.groupIndex = fixture.filter.groupIndex;
    body.CreateFixture(&definition);
}

// The user data is the plain pointer that add() stored. It is good here because a state is erased
// only after its Box2D body has been destroyed.
Body handleOf(b2Fixture* fixture) {
    return Body(reinterpret_cast<BodyState*>(fixture->GetBody()->GetUserData().pointer)->weak_from_this());
}

}  // namespace

Polygon boxPolygon(const Rect& box) {
    return {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
}

class PhysicsWorld::Simulation : private b2ContactListener {
public:
    explicit Simulation(Vec2 gravity) : world_({gravity.x, gravity.y}) { world_.SetContactListener(this); }

    Body add(const DisplayObject& object, BodyType type, std::span<const Fixture> fixtures, std::any tag) {
        const auto& state = bodies_.emplace_back(std::make_shared<BodyState>());
        state->object = object;
        state->tag = std::move(tag);
        // Starting in agreement with the object keeps the first followObject() from taking it for
        // moved.
        state->position = object.position();
        state->rotation = object.rotation();

        b2BodyDef definition;
        definition.type = type == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody;
        definition.position = toMetres(state->position);
        definition.angle = state->rotation * kRadiansPerDegree;
        // The state has its own heap allocation, so this address holds when `bodies_` grows.
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(state.get());
        state->body = world_.CreateBody(&definition);
        for (const Fixture& fixture : fixtures) addFixture(*state->body, fixture, object);
        return Body(state);
    }

    std::vector<Contact> step() {
        destroyGoneBodies();
        for (const auto& state : bodies_) followObject(*state);
        for (int i = 0; i < kStepsPerFrame; ++i) world_.Step(kStepSeconds, kVelocityIterations, kPositionIterations);
        for (const auto& state : bodies_) followBody(*state);
        // Handing the list over leaves an empty one behind, so no contact is reported twice, and
        // the caller's copy survives the end of this simulation.
        return std::exchange(contacts_, {});
    }

private:
    // DestroyBody reports EndContact for fixtures that still touch, and handleOf() then reads the
    // state. The states must therefore outlive the whole loop and are erased in a second pass.
    void destroyGoneBodies() {
        for (const auto& state : bodies_) {
            if (state->isGone()) world_.DestroyBody(state->body);
        }
        std::erase_if(bodies_, [](const auto& state) { return state->isGone(); });
    }

    static void followObject(BodyState& state) {
        const Vec2 position = state.object.position();
        const float rotation = state.object.rotation();
        // An exact comparison will do, since followBody() remembers the same values that it gives
        // the object. Without this return, each frame would wake every sleeping body.
        if (position == state.position && rotation == state.rotation) return;
        state.position = position;
        state.rotation = rotation;
        state.body->SetTransform(toMetres(position), rotation * kRadiansPerDegree);
        // SetTransform leaves a sleeping body asleep, and it would then hang in its new place.
        state.body->SetAwake(true);
    }

    static void followBody(BodyState& state) {
        const b2Body& body = *state.body;
        // Scenery is left alone, so that it keeps its exact place instead of one rounded through metres.
        if (body.GetType() == b2_kinematicBody && body.GetLinearVelocity() == b2Vec2_zero) return;
        // Remembered as well as set, or the next followObject() would take the simulation's own
        // movement for the game's.
        state.position = toUnits(body.GetPosition());
        state.rotation = body.GetAngle() / kRadiansPerDegree;
        state.object.setPosition(state.position).setRotation(state.rotation);
    }

    void BeginContact(b2Contact* contact) override { record(ContactPhase::Began, *contact); }
    void EndContact(b2Contact* contact) override { record(ContactPhase::Ended, *contact); }

    // Box2D calls this in the middle of a step, when its world is locked against changes, so the
    // pair is only noted down.
    void record(ContactPhase phase, b2Contact& contact) {
        contacts_.push_back({phase, handleOf(contact.GetFixtureA()), handleOf(contact.GetFixtureB())});
    }

    b2World world_;
    std::vector<std::shared_ptr<BodyState>> bodies_;
    std::vector<Contact> contacts_;
};

PhysicsWorld::PhysicsWorld(Engine& engine, Vec2 gravity)
    : simulation_(std::make_unique<Simulation>(gravity)), owner_(engine) {
    // Bound to `owner_`, so the engine's list stops calling step() once this world is destroyed.
    engine.physicsWorlds_.add(owner_.bind([this] { step(); }));
}

// Defined here because the unique_ptr can delete a Simulation only where its type is complete.
PhysicsWorld::~PhysicsWorld() = default;

// An object that tests false yields an empty handle, whose setters do nothing and whose getters
// return defaults.
Body PhysicsWorld::addBody(const DisplayObject& object, BodyType type, std::span<const Fixture> fixtures,
                           std::any tag) {
    return object ? simulation_->add(object, type, fixtures, std::move(tag)) : Body();
}

void PhysicsWorld::step() {
    // The listener may destroy this world. Its bodies then test false, and nothing below touches a member.
    const auto listener = listener_;
    for (const Contact& contact : simulation_->step()) {
        // Tested right before each call, as the listener may have removed a body during an earlier
        // one.
        if (contact.first && contact.second) listener(contact);
    }
}

// The pointer outlives the lock because `bodies_` still holds the state, but only until a later
// step or the world's end. Use it at once and do not store it.
BodyState* Body::state() const {
    BodyState* state = state_.lock().get();
    return state && !state->isGone() ? state : nullptr;
}

const std::any* Body::anyTag() const {
    return state() ? &state()->tag : nullptr;
}

DisplayObject Body::object() const {
    return state() ? state()->object : DisplayObject();
}

Vec2 Body::velocity() const {
    return state() ? toUnits(state()->body->GetLinearVelocity()) : Vec2{};
}

// A kinematic body moves its object only while its velocity is not zero; see followBody().
void Body::setVelocity(Vec2 velocity) const {
    if (state()) state()->body->SetLinearVelocity(toMetres(velocity));
}

void Body::setFixedRotation(bool fixed) const {
    if (state()) state()->body->SetFixedRotation(fixed);
}

// Handles test false from here on, while the Box2D body stays until the next step begins.
void Body::remove() const {
    if (state()) state()->removed = true;
}

}  // namespace dashlings
