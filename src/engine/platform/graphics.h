#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/platform/files.h"

namespace dashlings {

/// Where and how strongly something is drawn.
struct Placement {
    Rect box;             ///< In the object's own coordinates.
    Transform transform;  ///< From those to content units.
    float alpha = 1;
};

/// Anything the platform can draw: a decoded file, a text, a widget.
class Picture {
public:
    virtual ~Picture() = default;

    /// In content units at scale 1; for a file, its pixels.
    virtual Size size() const = 0;
    /// Draws the part `source` of the picture.
    virtual void draw(const Rect& source, const Placement& placement) = 0;
};

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
    float size = 16;  ///< The font's em, in content units.
    Color color = kWhite;
    bool bold = false;
    /// A width above 0 wraps the lines and is the text's width. A height above 0 is its height and cuts it off.
    Size box;
    TextAlign align = TextAlign::Left;
};

class Graphics {
public:
    virtual ~Graphics() = default;

    /// `path` is relative to the assets. Null when it cannot be loaded.
    virtual std::shared_ptr<Picture> loadPicture(const std::string& path) = 0;
    /// UTF-8 in the system font; "\n" breaks a line.
    virtual std::shared_ptr<Picture> renderText(const std::string& text, const TextStyle& style) = 0;

    virtual void fill(Color color, const Placement& placement) = 0;
    /// Limits drawing to `area`, in content units, until the next call.
    virtual void setClip(const Rect& area) = 0;

    /// Saves `area` of what `paint` draws on an empty screen as a picture file.
    virtual bool capture(const Rect& area, const std::function<void()>& paint, Directory directory,
                         std::string_view name) = 0;

    struct Usage {
        std::size_t heapBytes = 0;
        std::size_t textureBytes = 0;
        int maxTextureSize = 0;
    };
    virtual Usage usage() const = 0;

    /// Whether pictures loaded so far are still being decoded in the background. Drawing one would wait for it.
    virtual bool isDecoding() const = 0;
};

}  // namespace dashlings
