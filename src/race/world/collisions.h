#pragma once

#include "courses/body_tag.h"
#include "race/world/computer_driver.h"

namespace dashlings::race {

/// Turns the contacts of the physics world into the rules of the race.
class Collisions {
public:
    Collisions(Course& course, Field& field, Jumps& jumps, Items& items, ItemEffects& effects,
               std::vector<ComputerDriver>& drivers, EventOutlet& room);

    void onCollision(const Contact& contact);

private:
    void touch(const Body& toucher, const Body& touched);
    void racerTouches(Racer& racer, const BodyTag& tag, const DisplayObject& object);
    void catchInTrap(Racer& racer, const Racer& layer);

    Course& course_;
    Field& field_;
    Jumps& jumps_;
    Items& items_;
    ItemEffects& effects_;
    std::vector<ComputerDriver>& drivers_;
    EventOutlet& room_;
};

}  // namespace dashlings::race
