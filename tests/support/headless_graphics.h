#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/graphics.h"

namespace dashlings::test {

/// One draw call.
struct Drawn {
    enum class Kind { Picture, Text, Fill, Widget };

    Kind kind;
    std::string name;  ///< A picture's path, or a text itself.
    Rect box;          ///< In content units.
    Rect source;       ///< The part of the picture, which tells a sprite's frame.
    float alpha = 1;
    Color color;
};

/// Draws nothing and remembers what it was asked to draw. Pictures have their real sizes, and one that the assets lack
/// fails the running test.
class HeadlessGraphics final : public Graphics {
public:
    /// Pictures that exist for one test only; a size of 0 is a picture that is allowed to be missing.
    std::map<std::string, Size> madeUpPictures;
    std::map<std::string, int> timesLoaded;
    std::vector<Drawn> drawn;
    std::vector<std::string> captures;
    bool decoding = false;

    std::shared_ptr<Picture> loadPicture(const std::string& path) override;
    std::shared_ptr<Picture> renderText(const std::string& text, const TextStyle& style) override;
    void fill(Color color, const Placement& placement) override;
    void setClip(const Rect& area) override { clip_ = area; }
    bool capture(const Rect& area, const std::function<void()>& paint, Directory directory,
                 std::string_view name) override;
    Usage usage() const override { return {}; }
    bool isDecoding() const override { return decoding; }

    void record(Drawn what, const Placement& placement);

private:
    Rect clip_ = kContentArea;
};

}  // namespace dashlings::test
