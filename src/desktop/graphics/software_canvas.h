#pragma once

#include <pixman.h>

#include "desktop/graphics/canvas.h"
#include "desktop/owned.h"

namespace dashlings::desktop {

/// Draws with the processor. It skips what is clear in a bitmap, and copies what is opaque without blending.
class SoftwareCanvas final : public Canvas {
public:
    /// Draws on `target`, which must outlive the canvas.
    explicit SoftwareCanvas(const Bitmap& target);
    /// Draws on pixels that have no alpha. `pitch` is in bytes.
    SoftwareCanvas(void* pixels, int width, int height, int pitch);

    Size size() const override;
    void draw(Bitmap& bitmap, const Stamp& stamp) override;
    void fill(Color color, const Stamp& stamp) override;

private:
    Owned<pixman_image_t, pixman_image_unref> target_;
};

}  // namespace dashlings::desktop
