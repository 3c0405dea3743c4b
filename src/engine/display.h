#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display_object.h"
#include "engine/platform/clock.h"
#include "engine/sprite.h"

namespace dashlings {

struct GroupNode;
struct SpriteNode;

/// The display tree and the pictures it shows.
class Display {
public:
    Display(Graphics& graphics, const Clock& clock);
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// The root, in content units.
    Group stage() const;

    /// Each file is decoded once and kept until releaseUnusedPictures. Null when it cannot be loaded.
    std::shared_ptr<Picture> picture(const std::string& path);
    void releaseUnusedPictures();
    void releaseIfUnused(const std::string& path);

    void draw();
    /// Saves what `object` shows of itself as a picture file.
    bool save(const DisplayObject& object, Directory directory, std::string_view name);

    void advanceSprites();
    /// Hands a touch to the objects under it, front to back. True when a widget has taken it.
    bool touch(const TouchEvent& event);

private:
    friend class Group;
    friend class Sprite;

    Graphics& graphics_;
    const Clock& clock_;
    std::unordered_map<std::string, std::shared_ptr<Picture>> pictures_;  ///< Null marks a failure already logged.
    std::shared_ptr<GroupNode> root_;
    std::vector<std::weak_ptr<SpriteNode>> sprites_;
    DisplayObject heldWidget_;  ///< Where the finger came down, if on a widget.
};

}  // namespace dashlings
