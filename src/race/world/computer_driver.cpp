/*
 * Plays one computer racer. Each decision collects wishes to jump or attack from recorded action
 * points, a check for being stuck and chance, and carries them out at the end, so several reasons
 * for a jump still make one call. Action points and stuck checks share one rest timer, cpuTime_,
 * so one holds back the other.
 */
#include "race/world/computer_driver.h"

#include <cmath>

namespace dashlings::race {
namespace {

constexpr Millis kRestBetweenActions = 300ms;
constexpr std::size_t kPointsInView = 3;
constexpr float kPointReach = 25;
constexpr float kStuckBelowSpeed = 10;
/// A stuck racer jumps at its first checks, then waits, and at last is lifted high above the course.
constexpr int kChecksWithJump = 8;
constexpr int kChecksBeforeLift = 50;
constexpr float kLiftY = 600;
constexpr float kJumpBeforeTrap = 10;

}  // namespace

ComputerDriver::ComputerDriver(Racer& racer, Random& random, const RaceClock& clock, Jumps& jumps, Attacks& attacks,
                               Items& items)
    : racer_(racer), random_(random), clock_(clock), jumps_(jumps), attacks_(attacks), items_(items) {}

void ComputerDriver::decide(float x) {
    Intent intent;
    followActionPoints(x, intent);
    if (racer_.itemTiming < clock_.now()) items_.useItem(racer_);
    checkStuck(intent);
    // Chance is not bound by the rest timer and does not restart it.
    intent.jump |= random_.oneIn(behaviour_.rndAct.jump);
    intent.attack |= random_.oneIn(behaviour_.rndAct.attack);

    if (intent.jump) jumps_.jump(racer_);
    if (intent.attack) cpuAttack();
}

bool ComputerDriver::isRested() const {
    return clock_.raceTime() - cpuTime_ > kRestBetweenActions;
}

void ComputerDriver::followActionPoints(float x, Intent& intent) {
    const std::vector<ActionPoint>& points = behaviour_.cpuData;
    const std::size_t first = std::max<std::size_t>(cpuNum_, 1) - 1;
    // Taking a point restarts the rest, which ends the loop, so a frame follows at most one point.
    // The search begins at the point used last: after index 4, cpuNum_ is 5 and indices 4 to 6 are
    // in view.
    for (std::size_t i = first; i < std::min(first + kPointsInView, points.size()) && isRested(); ++i) {
        if (std::abs(points[i].x - x) >= kPointReach) continue;
        cpuTime_ = clock_.raceTime();
        cpuNum_ = i + 1;
        (points[i].action == CpuSection::Action::Jump ? intent.jump : intent.attack) = true;
    }
}

void ComputerDriver::checkStuck(Intent& intent) {
    if (!isRested()) return;
    if (racer_.speedFound >= kStuckBelowSpeed) {
        conJumpNum_ = 0;
        return;
    }
    cpuTime_ = clock_.raceTime();
    // Counted from 0, checks 0 to 7 jump, 8 to 50 only wait, and 51 lifts. At more than 300 ms
    // apart, that takes over 15 seconds.
    if (conJumpNum_ < kChecksWithJump) {
        intent.jump = true;
    } else if (conJumpNum_ > kChecksBeforeLift) {
        racer_.moveTo({racer_.position().x, kLiftY});
        // The figure is moved along with the body, so it does not trail behind the lift.
        racer_.figure.moveTo({racer_.figure.position().x, kLiftY});
        conJumpNum_ = 0;
        ++lifts_;
    }
    ++conJumpNum_;
}

void ComputerDriver::cpuAttack() {
    // Asked before the item is used, so that none is spent when no attack can follow.
    if (!attacks_.canAttack(racer_)) return;
    items_.useItem(racer_);
    attacks_.attack(racer_);
}

void ComputerDriver::learnTrap() {
    std::vector<ActionPoint>& points = behaviour_.cpuData;
    // Goes in right after the point used last, where the next search still looks, and 10 short of
    // where the racer was caught.
    points.insert(points.begin() + cpuNum_, {racer_.position().x - kJumpBeforeTrap, CpuSection::Action::Jump});
}

}  // namespace dashlings::race
