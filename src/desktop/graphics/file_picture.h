#pragma once

#include <array>
#include <future>
#include <map>

#include "desktop/graphics/bitmap.h"
#include "engine/platform/graphics.h"

namespace dashlings::desktop {

class DesktopGraphics;

/// A PNG file. Making one costs next to nothing, so a screen can ask for dozens in one frame: a large file is decoded
/// in the background, a small one when it is first drawn.
class FilePicture final : public Picture {
public:
    /// From the file's header. Nothing if it is no PNG file.
    static std::optional<Size> measure(const std::filesystem::path& file);

    /// If NAME@2x.png lies beside the file, with twice its `size` each way, that is what is drawn.
    FilePicture(DesktopGraphics& graphics, const std::filesystem::path& file, Size size);

    /// Once decoded.
    std::size_t bytes() const { return 4 * size_.width * size_.height * density_ * density_; }

    Size size() const override { return size_; }
    void draw(const Rect& source, const Placement& placement) override;

private:
    DesktopGraphics& graphics_;
    Size size_;
    float density_;  ///< Decoded pixels to one of the picture's own.
    std::shared_future<Bitmap> whole_;
    std::map<std::array<float, 4>, Bitmap> parts_;  ///< Those drawn so far: a sheet's frames, or just the whole.
};

}  // namespace dashlings::desktop
