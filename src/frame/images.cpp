/*
 * Sizes pictures through their scale: imgViewScale replaces it and fits each axis on its own,
 * which can distort, while shrinkToWidth multiplies the scale already there.
 */
#include "frame/images.h"

#include "frame/define.h"

namespace dashlings {

void imgViewScale(const DisplayObject& object, Size size, Vec2 factor) {
    const Size unscaled = object.size();
    // A side of zero would be a divisor below, so such an object keeps its scale.
    if (unscaled.width <= 0 || unscaled.height <= 0) return;
    object.setScale({size.width / unscaled.width * factor.x, size.height / unscaled.height * factor.y});
}

DisplayObject newImage(const Group& parent, const std::string& filename, Size size, Vec2 factor) {
    const DisplayObject image = parent.newImage(filename);
    imgViewScale(image, size, factor);
    return image;
}

DisplayObject newArtwork(const Group& parent, const std::string& filename, Vec2 position) {
    return parent.newImage(filename).setScale(refScale).setPosition(position);
}

void shrinkToWidth(const DisplayObject& object, float room) {
    const float width = object.scaledSize().width;
    // Drawn 300 wide with room for 200, an object gets two thirds of its present scale.
    if (width > room) object.setScale(object.scale() * (room / width));
}

}  // namespace dashlings
