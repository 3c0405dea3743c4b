/*
 * Moves the course's moving objects by the race time, and wears down and breaks its obstacles.
 * Most kinds of movement are worked out afresh from the time, but a pop-up keeps its last switch
 * in `time` and its state in its visibility. Breaking takes two steps: damageObstacle brings the
 * hit points down to 0, and removeBrokenObstacles later takes the body away and marks that with
 * -1.
 */
#include "race/world/course_objects.h"

#include <cmath>
#include <numbers>

namespace dashlings::race {
namespace {

constexpr float kRisePerFrame = 64;
constexpr float kBodyRemoved = -1;

void popUp(MovingObject& moving, Millis raceTime) {
    const MoveData& move = moving.moveData;
    const DisplayObject& object = moving.object;
    // Zero stands for not yet scheduled. With a firstDelay of 1 and an interval of 2, a first call
    // at 0 ms stores 1000, so the first switch comes just after 3000 ms.
    if (moving.time == 0ms) moving.time = raceTime + Millis(1000.0 * move.firstDelay);
    if (raceTime - moving.time > Millis(1000.0 * move.interval)) {
        moving.time = raceTime;
        object.setVisible(!object.isVisible());
        // It comes up from the course's lower edge and then rises call by call until it reaches
        // the centre.
        object.setPosition(object.isVisible() ? Vec2{move.centre.x, kCourseHeight} : kParkingPlace);
    } else if (object.isVisible() && object.y() > move.centre.y) {
        object.setY(std::max(object.y() - kRisePerFrame, move.centre.y));
    }
}

/// From the centre, as a share of half the travel.
Vec2 swing(const MoveData& move, double seconds) {
    const auto wave = [&](double time, double frequency = 1) {
        return static_cast<float>(std::sin(2 * std::numbers::pi * frequency * time / move.period));
    };
    switch (move.kind) {
        case MoveKind::Sideways: return {wave(seconds), 0};
        case MoveKind::UpAndDown: return {0, wave(seconds)};
        case MoveKind::Circle: {
            const double shifted = seconds + move.firstExtra.value_or(0) / 360;
            // A quarter period ahead, the sine becomes a cosine, so x and y together trace a
            // circle.
            return {wave(shifted + move.period / 4), wave(shifted)};
        }
        case MoveKind::Figure:
            return {wave(seconds, move.firstExtra.value_or(3)), wave(seconds, move.secondExtra.value_or(4))};
        case MoveKind::PopUp: break;
    }
    return {};
}

}  // namespace

bool damageObstacle(Obstacle& obstacle, float damage) {
    // An hpMax of 0 marks an obstacle that cannot be broken.
    if (obstacle.hpMax == 0 || obstacle.hp <= 0) return false;
    obstacle.hp = std::max(obstacle.hp - damage, 0.0f);
    // The alpha runs from 1 down to 0.5: with 50 of 100 hit points left it is 0.75.
    obstacle.object.setAlpha(0.5f + 0.5f * obstacle.hp / obstacle.hpMax);
    return true;
}

void removeBrokenObstacles(Course& course) {
    for (Obstacle& obstacle : course.obstacles) {
        // The exact comparison holds because damageObstacle clamps to 0. The -1 set below keeps
        // the body from being removed twice.
        if (obstacle.hpMax == 0 || obstacle.hp != 0) continue;
        obstacle.body.remove();
        obstacle.hp = kBodyRemoved;
    }
}

void moveObj(MovingObject& moving, Millis raceTime) {
    if (moving.hpMax != 0 && moving.hp <= 0) return;
    const MoveData& move = moving.moveData;
    if (move.kind == MoveKind::PopUp) return popUp(moving, raceTime);
    // A travel of 200 swings 100 to either side of the centre.
    moving.object.setPosition(move.centre + swing(move, raceTime / 1s) * (move.travel / 2));
}

}  // namespace dashlings::race
