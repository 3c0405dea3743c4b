#include "support/racing/race_watch.h"

#include <cmath>

#include <fmt/core.h>

namespace dashlings::test {
namespace {

/// Gravity takes 40 units a second from an upward speed in a frame; a jump gives it 560 or more at once.
constexpr float kKick = 250;
constexpr float kAtSpeed = 50;
/// A mark moves 0.015 units for each unit the racer runs, and is placed before the physics moves the body on.
constexpr float kMarkSlack = 1.5f;
constexpr int kFramesBetweenLooksAtMarks = 5;
/// The camera follows the racer as it was before the physics moved it on, and a figure at the edge is as wide as it is.
constexpr float kEdgeSlack = 100;

}  // namespace

void RaceWatch::look(const race::RaceWorld* world) {
    if (!world || !world->isRunning()) return;
    for (const race::Racer& racer : world->field()) {
        if (racer.isDone()) continue;
        Tally& tally = tallies[racer.record.id];
        const Seen now{racer.velocity(), racer.isAirborne(), racer.state() == race::Pose::Attack};
        if (const auto before = last_.find(racer.record.id); before != last_.end()) {
            const Seen& was = before->second;
            ++tally.frames;
            if (now.velocity.y < was.velocity.y - kKick) {
                ++tally.jumps;
                tally.jumpsAtSpeed += was.velocity.x >= kAtSpeed;
            }
            tally.landings += was.isAirborne && !now.isAirborne;
            tally.attacks += now.isAttacking && !was.isAttacking;
        }
        last_[racer.record.id] = now;

        // After its own goal the player watches the others come in at their own pace, from a camera at rest.
        if (!world->goalFlag() && !racer.figure.isAtEdge()) {
            const Vec2 gap = racer.figure.position() - racer.position();
            tally.widestGap = std::max(tally.widestGap, std::hypot(gap.x, gap.y));
        }
    }
    if (!world->goalFlag() && ++frame_ % kFramesBetweenLooksAtMarks == 0) lookAtMarks(*world);
}

void RaceWatch::lookAtMarks(const race::RaceWorld& world) {
    const std::vector<Drawn>& drawn = device_.look();
    const race::Racer& local = world.field().local();
    const Rect view = Rect::at(local.position() - race::kCameraFocus, kContentArea.size());
    // Near the bottom of the course the camera comes to rest, and whoever is in its top band is shown at the edge.
    const bool mayRest = view.bottom > kCourseHeight - kEdgeSlack;
    const float insideTop = std::max(view.top, mayRest ? kCourseHeight - wHeight + race::kCameraFocus.y : 0);
    for (const race::Racer& racer : world.field()) {
        if (racer.isDone()) continue;
        Tally& tally = tallies[racer.record.id];
        const std::string badge = fmt::format("image/ui/place/w{}.png", racer.number);
        const auto mark = std::ranges::find(drawn, badge, &Drawn::name);
        const float markX = wWidth * (0.2f + 0.6f * racer.position().x / kCourseWidth);
        tally.marksAstray += mark == drawn.end() || std::abs(mark->box.centre().x - markX) > kMarkSlack;

        // Well inside the screen a racer is shown where it is, well outside it at the edge on its side.
        if (racer.isLocal()) continue;
        const float x = racer.position().x;
        const float y = racer.position().y;
        const bool isWellInside = x > view.left + kEdgeSlack && x < view.right - kEdgeSlack &&
                                  y > insideTop + kEdgeSlack && y < view.bottom - kEdgeSlack;
        const bool isWellOutside = x < view.left - kEdgeSlack || x > view.right + kEdgeSlack;
        const float shownX = racer.figure.position().x;
        const bool isAtItsEdge = x < view.left ? shownX < view.left + kEdgeSlack : shownX > view.right - kEdgeSlack;
        tally.edgesAstray +=
            (isWellInside && racer.figure.isAtEdge()) || (isWellOutside && (!racer.figure.isAtEdge() || !isAtItsEdge));
    }
}

}  // namespace dashlings::test
