/*
 * Works out, from its arguments alone, which part of the course the camera shows and where an
 * opponent's figure is drawn. The two step functions give the figure's move for one frame;
 * keepOnScreen takes an eased position and replaces it with a place at the screen's edge when the
 * body is out of view. Y grows downwards, so a negative gap.y means a body above.
 */
#include "race/rules/following.h"

namespace dashlings::race {
namespace {

constexpr Vec2 kShareOfGap{0.05f, 0.15f};
constexpr float kFastestBack = 5;
constexpr float kFastestStep = 15;
constexpr float kSnapDistance = 20;

}  // namespace

Vec2 easingStep(Vec2 gap, Vec2 velocity, float lead) {
    // A limit below the body's own pace would leave the figure of a fast racer further behind in every frame.
    const float fastest = std::max(kFastestStep, velocity.x / define::fps + 1);
    // With no lead, a gap of 100 by 40 gives a step of 5 by 6. A gap.x of -200 would give -10 and
    // is held at -5; an upward step has no limit.
    return {std::clamp(velocity.x * lead + gap.x * kShareOfGap.x, -kFastestBack, fastest),
            std::min(velocity.y * lead + gap.y * kShareOfGap.y, kFastestStep)};
}

Vec2 racingStep(Vec2 gap, Vec2 velocity) {
    const Vec2 step = easingStep(gap, velocity, 1.0f / define::fps);
    // A gap.y of 19 or of -300 is closed at once; from 20 on it is eased.
    return {step.x, gap.y < kSnapDistance ? gap.y : step.y};
}

Rect cameraView(Vec2 player) {
    const Rect view = Rect::at(player - kCameraFocus, kContentArea.size());
    return view.bottom > kCourseHeight ? Rect::at({view.left, kCourseHeight - wHeight}, kContentArea.size()) : view;
}

ShownAt keepOnScreen(Vec2 eased, Vec2 body, Vec2 player, Size extent) {
    const Rect view = Rect::at(player - kCameraFocus, kContentArea.size());
    const Vec2 half{extent.width / 2, extent.height / 2};
    ShownAt shown{eased};

    if (view.bottom > kCourseHeight) {
        // The camera rests on the bottom of the course.
        const float top = kCourseHeight - wHeight;
        if (body.y < top + kCameraFocus.y) shown = {{eased.x, top + half.y}, Edge::Top};
    } else if (body.y < view.top) {
        shown = {{eased.x, view.top + half.y}, Edge::Top};
    } else if (body.y > view.bottom - half.y) {
        shown = {{eased.x, view.bottom - half.y}, Edge::Bottom};
    }

    // Tested last, so a body beyond a corner gets the side edge, while the figure keeps the height
    // found above.
    if (body.x < view.left) return {{view.left + half.x, shown.position.y}, Edge::Left};
    if (body.x > view.right) return {{view.right - half.x, shown.position.y}, Edge::Right};
    return shown;
}

}  // namespace dashlings::race
