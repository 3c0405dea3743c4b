#pragma once

#include <filesystem>

#include "desktop/graphics/canvas.h"
#include "desktop/graphics/decoders.h"
#include "desktop/graphics/typeface.h"
#include "engine/platform/graphics.h"

namespace dashlings::desktop {

class FilePicture;

/// Stretches the content area over a canvas. It must outlive the pictures it makes.
class DesktopGraphics final : public Graphics {
public:
    DesktopGraphics(std::filesystem::path assets, Files& files);

    /// Pictures can be drawn only inside `paint`.
    void paintOn(Canvas& canvas, const std::function<void()>& paint);
    void draw(Bitmap& bitmap, const Placement& placement);
    const Transform& contentToPixels() const { return target_.toPixels; }
    const Fonts& fonts() const { return fonts_; }
    Decoders& decoders() { return decoders_; }

    std::shared_ptr<Picture> loadPicture(const std::string& path) override;
    std::shared_ptr<Picture> renderText(const std::string& text, const TextStyle& style) override;
    void fill(Color color, const Placement& placement) override;
    void setClip(const Rect& area) override;
    bool capture(const Rect& area, const std::function<void()>& paint, Directory directory,
                 std::string_view name) override;
    Usage usage() const override;
    bool isDecoding() const override { return !decoders_.isIdle(); }

private:
    struct Target {
        Canvas* canvas = nullptr;
        Transform toPixels;
        Rect clip;  ///< In pixels.
    };

    void paintOn(Canvas& canvas, const Rect& area, const std::function<void()>& paint);
    /// For something of `size`. Nothing if it would not be seen.
    std::optional<Stamp> stampFor(Size size, const Placement& placement) const;

    std::filesystem::path assets_;
    Files& files_;
    Fonts fonts_;
    Decoders decoders_;
    Target target_;
    std::vector<std::weak_ptr<FilePicture>> pictures_;
};

}  // namespace dashlings::desktop
