#include "race/rules/motion.h"

#include <algorithm>
#include <cmath>

#include "frame/define.h"

namespace dashlings::race {
namespace {

/// A step of the speed rules is a frame at 60 a second, whatever the real frame rate.
constexpr double kStepsPerMillisecond = 0.06;
constexpr float kLongestStep = 4;
constexpr double kSpeedUpFactor = 3;
constexpr float kSpeedUpGain = 600;
/// The share of the missing speed that is made up in one step.
constexpr double kCatchUp = 0.05;
constexpr double kJumpCostSteps = 5;
constexpr float kGlideDistance = 0.2f * wWidth;
constexpr Millis kLongestGlide = 1s;

double increment(float vx, const Drive& drive, Pickup pickup) {
    const double catchUp = (topSpeed(drive) - vx) * kCatchUp * (pickup == Pickup::Own ? drive.step : 1);
    return std::floor(catchUp + drive.stats.addSpeed) * (drive.speedUp ? kSpeedUpFactor : 1) * drive.step;
}

}  // namespace

float frameStep(Millis sinceFrame) {
    return std::min(static_cast<float>(sinceFrame.count() * kStepsPerMillisecond), kLongestStep);
}

float topSpeed(const Drive& drive) {
    return drive.stats.maxSpeed + (drive.speedUp ? kSpeedUpGain : 0);
}

float speedStep(float vx, const Drive& drive, Pickup pickup) {
    const double target = topSpeed(drive);
    const double faster = vx + increment(vx, drive, pickup);
    if (faster < target) return static_cast<float>(faster);
    if (vx > target) return std::max(vx - drive.stats.addSpeed * drive.step, drive.stats.maxSpeed);
    return static_cast<float>(target);
}

float jumpCost(float vx, const Drive& drive) {
    return static_cast<float>(increment(vx, drive, Pickup::Opponent) * kJumpCostSteps);
}

Millis glideTime(float speed) {
    return speed > 0 ? std::min(Millis(1000.0 * kGlideDistance / speed), kLongestGlide) : kLongestGlide;
}

}  // namespace dashlings::race
