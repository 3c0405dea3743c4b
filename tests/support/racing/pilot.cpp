/*
 * Turns the state of a race into at most one press a frame, which is then worked directly or as a
 * touch. Each way in goes through the same decision, which uses up rest and random draws.
 */
#include "support/racing/pilot.h"

namespace dashlings::test {

Pilot::Press Pilot::decide(const race::RaceWorld& world) {
    // Rest runs down only during the race: a rest of 5 skips four frames and allows a press on the
    // fifth.
    if (!world.isRunning() || world.goalFlag() || --rest_ > 0) return Press::None;
    const bool stopped = world.field().local().speedFound < 100;
    Press press = stopped || random_.oneIn(45) ? Press::Right : Press::None;
    // Left replaces a Right already chosen, so a stopped racer still presses something every time.
    if (skill_ == Skill::Everything && random_.oneIn(stopped ? 3 : 20)) press = Press::Left;
    if (press != Press::None) rest_ = random_.between(5, 10);
    return press;
}

void Pilot::steer(race::RaceWorld& world) {
    const Press press = decide(world);
    if (press == Press::Right) world.jump();
    if (press == Press::Left) world.field().local().haveItem == Item::None ? world.attack() : world.useItem();
}

std::optional<Vec2> Pilot::aim(const race::RaceWorld* world) {
    const Press press = world ? decide(*world) : Press::None;
    if (press == Press::None) return std::nullopt;
    return Vec2{press == Press::Right ? 430.0f : 50.0f, 270};
}

void Pilot::tap(HeadlessDevice& device, const race::RaceWorld* world) {
    if (const auto point = aim(world)) device.tap(*point);
}

}  // namespace dashlings::test
