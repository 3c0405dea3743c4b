/*
 * Converts a character's statistics and gains per level into bar widths for the profile. Four rows
 * share one linear scale function, and the start dash is worked out apart.
 */
#include "menus/home/character/stat_bars.h"

#include "frame/define.h"

namespace dashlings::menus {
namespace {

constexpr float kWidthAtMinimum = 0.14f * wWidth;
constexpr float kWidthOfRange = 0.09f * wWidth;
/// The start dash has no base, so its bonus has the whole row to grow in.
constexpr float kWidthOfRow = kWidthAtMinimum + kWidthOfRange;
constexpr float kStartDashRange = 250;

struct Scale {
    float minimum;
    float range;
};

// The minimum fills 0.14 of the screen width and the range spans 0.09 more. For attack 35 on the
// scale {20, 30}, with a gain of 3 at level 4, the base is 0.14 + 0.09 * 15 / 30 = 0.185, one
// level 0.009 and the bonus 0.036.
StatBar bar(float base, float gain, int level, Scale scale) {
    const float oneLevel = kWidthOfRange * gain / scale.range;
    return {kWidthAtMinimum + kWidthOfRange * (base - scale.minimum) / scale.range, oneLevel * level, oneLevel};
}

}  // namespace

std::array<StatBar, 5> statBars(Character character, int level) {
    const Stats& base = dataOf(character).stats;
    const LevelBonus& gain = dataOf(character).perLevel;
    const float dashShare = gain.launch * 100 / kStartDashRange;
    return {bar(base.maxSpeed, gain.stats.maxSpeed, level, {450, 200}),
            bar(base.attack, gain.stats.attack, level, {20, 30}),
            bar(base.jumpForce, gain.stats.jumpForce, level, {600, 100}), bar(100, gain.goldPercent, level, {500, 500}),
            StatBar{.bonus = kWidthOfRow * dashShare * level, .oneLevel = kWidthOfRange * dashShare}};
}

}  // namespace dashlings::menus
