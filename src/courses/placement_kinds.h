#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "courses/layout.h"
#include "courses/shape_set.h"

namespace dashlings {

/// Ground is shown at one world unit a pixel.
inline constexpr float kCourseScale = 1;

/// The backdrop and the road are tiled: a sky picture is scaled to this height, a road picture stretched to this width.
inline constexpr float kTileSize = 640;
inline constexpr int kTilesAcross = 30;
/// From the top.
inline constexpr std::array<std::string_view, 3> kSkyRows{"sky1", "sky2", "sky3"};

/// How a placed object is shown when it is built.
struct Look {
    std::string picture;
    Vec2 scale;
    bool isVisible = true;
};

Look lookOf(const PlacementRecord& record, Map map);

/// `size` is that of the scaled picture. A koi's centre is the one it rises to.
Vec2 centreOf(const PlacementRecord& record, Size size, float roadHeight);

/// Around the object's centre. Water has none.
std::vector<Fixture> fixturesOf(const PlacementRecord& record, const ShapeSet& shapeSet, Size size);

}  // namespace dashlings
