#pragma once

#include <optional>

#include "courses/course.h"
#include "frame/define.h"

// How an opponent's figure follows its body. Messages move the body in jumps; the figure eases after it, and waits at
// the screen's edge while the body is out of sight.

namespace dashlings::race {

/// Where on the screen the camera holds the local racer.
inline constexpr Vec2 kCameraFocus = screenPoint(0.35f, 0.3f);

/// Numbered by the rotation of the arrow that points there.
enum class Edge { Right = 0, Bottom = 90, Left = 180, Top = 270 };

struct ShownAt {
    Vec2 position;
    std::optional<Edge> edge;
};

/// The figure's move in one frame: `lead` seconds of the body's velocity, and a part of the `gap` to the body.
Vec2 easingStep(Vec2 gap, Vec2 velocity, float lead);

/// The same while the local racer still runs, when a figure also snaps to a body above it or just below.
Vec2 racingStep(Vec2 gap, Vec2 velocity);

/// What the camera shows, in course coordinates, of the local racer at `player`: it rests on the course's bottom.
Rect cameraView(Vec2 player);

/// `eased`, or the edge beyond which `body` is, seen from the local racer at `player`. `extent` is the figure's size.
ShownAt keepOnScreen(Vec2 eased, Vec2 body, Vec2 player, Size extent);

}  // namespace dashlings::race
