#pragma once

#include <string>

#include "engine/display_object.h"

namespace dashlings {

/// Scales `object` so that it is drawn `size` large, times `factor`.
void imgViewScale(const DisplayObject& object, Size size, Vec2 factor = {1, 1});

/// A picture scaled by imgViewScale. One that cannot be loaded gives an empty handle.
DisplayObject newImage(const Group& parent, const std::string& filename, Size size, Vec2 factor = {1, 1});

/// A picture at refScale, as nearly all artwork is shown.
DisplayObject newArtwork(const Group& parent, const std::string& filename, Vec2 position);

/// Scales `object` down, in proportion, if it is wider than `room`.
void shrinkToWidth(const DisplayObject& object, float room);

/// Removes every child, and the children of those. The group stays.
inline void allDelete(const Group& group) {
    group.clear();
}

}  // namespace dashlings
