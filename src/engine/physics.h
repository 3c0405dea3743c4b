#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "engine/display_object.h"
#include "engine/owner.h"

namespace dashlings {

/// Shapes are in world units around the object's position, and do not follow its scale.
struct OwnRectangle {};  ///< The object as it is drawn when the body is made.
struct Circle {
    float radius = 0;
};
using Polygon = std::vector<Vec2>;  ///< Convex, three to eight vertices.
using Shape = std::variant<OwnRectangle, Circle, Polygon>;

/// The four corners, clockwise on screen from the top left.
Polygon boxPolygon(const Rect& box);

/// Two fixtures meet when each one's category shares a bit with the other's mask.
struct CollisionFilter {
    std::uint16_t categoryBits = 1;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
};

struct Fixture {
    Shape shape;
    float density = 1;
    float friction = 0.3f;
    float bounce = 0;
    CollisionFilter filter;
    bool isSensor = false;
};

enum class BodyType { Kinematic, Dynamic };

struct BodyState;

/// A handle to a physics body. Like a DisplayObject it is safe to use after the body, its object or its world has
/// gone. A body is moved by moving its object; after each step the object is moved to the body.
class Body {
public:
    Body() = default;
    explicit Body(std::weak_ptr<BodyState> state) : state_(std::move(state)) {}

    explicit operator bool() const { return state() != nullptr; }

    DisplayObject object() const;
    /// What the body was tagged with, if that is a `Tag`.
    template <class Tag>
    const Tag* tag() const {
        return std::any_cast<Tag>(anyTag());
    }

    /// World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity) const;
    void setFixedRotation(bool fixed) const;

    /// The display object stays.
    void remove() const;

private:
    BodyState* state() const;
    const std::any* anyTag() const;

    std::weak_ptr<BodyState> state_;
};

enum class ContactPhase { Began, Ended };

/// Reported once for each pair of fixtures.
struct Contact {
    ContactPhase phase;
    Body first;
    Body second;
};

/// Steps by itself after the game's frame for as long as it exists. Its bodies' objects share one coordinate system.
class PhysicsWorld {
public:
    static constexpr float kUnitsPerMetre = 30;

    /// `gravity` is in metres per second squared.
    PhysicsWorld(Engine& engine, Vec2 gravity);
    ~PhysicsWorld();

    Body addBody(const DisplayObject& object, BodyType type, std::span<const Fixture> fixtures, std::any tag = {});
    Body addBody(const DisplayObject& object, BodyType type, const Fixture& fixture, std::any tag = {}) {
        return addBody(object, type, {&fixture, 1}, std::move(tag));
    }

    /// Contacts arrive after the step, so the listener may add and remove bodies, or destroy the world. Those of a
    /// body that has gone meanwhile are left out.
    void setContactListener(Callback<const Contact&> listener) { listener_ = std::move(listener); }

private:
    class Simulation;

    void step();

    std::unique_ptr<Simulation> simulation_;
    Callback<const Contact&> listener_;
    Owner owner_;
};

}  // namespace dashlings
