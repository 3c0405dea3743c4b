#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "courses/outlines/outline.h"
#include "engine/physics.h"

namespace dashlings {

/// A map's outlines in the form that the physics takes.
class ShapeSet {
public:
    ShapeSet(Map map, float scale) : map_(map), scale_(scale) {}

    /// The fixtures of a body for the piece, which the map must have.
    std::vector<Fixture> get(Piece piece) const;
    /// The name of a fixture, counted from 1: empty, as no outline names its cuts. Nothing when there is none.
    std::optional<std::string_view> getFixtureId(Piece piece, int index) const;

private:
    Map map_;
    float scale_;
};

inline ShapeSet physicsData(Map map, float scale = 1) {
    return {map, scale};
}

/// A fixture with the material of the ground.
Fixture groundFixture(Polygon shape);

}  // namespace dashlings
