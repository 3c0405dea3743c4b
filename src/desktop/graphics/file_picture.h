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

    FilePicture(DesktopGraphics& graphics, const std::filesystem::path& file, Size size);

    Size size() const override { return size_; }
    void draw(const Rect& source, const Placement& placement) override;

private:
    DesktopGraphics& graphics_;
    Size size_;
    std::shared_future<Bitmap> whole_;
    std::map<std::array<float, 4>, Bitmap> parts_;  ///< Those drawn so far: a sheet's frames, or just the whole.
};

}  // namespace dashlings::desktop
