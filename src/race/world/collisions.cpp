#include "race/world/collisions.h"

#include "race/world/course_objects.h"

namespace dashlings::race {
namespace {

constexpr float kDashGain = 300;
/// A head above the ground's place plus this share of its height has come down on it; one lower has bumped it from
/// below.
constexpr float kLandingDepth = 0.3f;

/// Any touch counts, a wall's too, which is how racers hop up one. Only the local racer's head is told from its feet.
bool landsOn(const Racer& racer, const DisplayObject& ground) {
    const float head = racer.position().y - kBodyTop * racer.size().height;
    return racer.isAirborne() && (!racer.isLocal() || head < ground.y() + kLandingDepth * ground.scaledSize().height);
}

}  // namespace

Collisions::Collisions(Course& course, Field& field, Jumps& jumps, Items& items, ItemEffects& effects,
                       std::vector<ComputerDriver>& drivers, EventOutlet& room)
    : course_(course), field_(field), jumps_(jumps), items_(items), effects_(effects), drivers_(drivers), room_(room) {}

void Collisions::onCollision(const Contact& contact) {
    if (contact.phase != ContactPhase::Began) return;
    touch(contact.first, contact.second);
    touch(contact.second, contact.first);
}

void Collisions::touch(const Body& toucher, const Body& touched) {
    const BodyTag* const own = toucher.tag<BodyTag>();
    const BodyTag* const other = touched.tag<BodyTag>();
    if (!own || !other) return;

    if (own->typeName == TypeName::Chara) {
        racerTouches(field_[own->typeNum], *other, touched.object());
    } else if (own->typeName == TypeName::Attack) {
        Obstacle* const obstacle = course_.obstacleOf(*other);
        if (obstacle && damageObstacle(*obstacle, own->damage))
            room_.raise(event::BlockHit{other->typeNum, own->damage});
    }
}

void Collisions::racerTouches(Racer& racer, const BodyTag& tag, const DisplayObject& object) {
    const bool isSolid = tag.typeName == TypeName::Block || tag.typeName == TypeName::Obstacle;
    if (isSolid && landsOn(racer, object)) racer.land();
    if (racer.isRemote()) return;

    if (tag.gType == GroundType::Jump) jumps_.jump(racer);
    if (tag.gType == GroundType::Dash) racer.setVelocity({racer.record.stats.maxSpeed + kDashGain, 0});
    if (tag.typeName == TypeName::Item) items_.getItem(racer);
    if (tag.typeName == TypeName::Trap && tag.typeNum != racer.index) catchInTrap(racer, field_[tag.typeNum]);
}

void Collisions::catchInTrap(Racer& racer, const Racer& layer) {
    effects_.trapHit(racer, &layer);
    for (ComputerDriver& driver : drivers_) {
        if (&driver.racer() == &racer) driver.learnTrap();
    }
}

}  // namespace dashlings::race
