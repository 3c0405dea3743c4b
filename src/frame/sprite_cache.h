#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/owner.h"
#include "engine/sprite.h"

namespace dashlings {

class Display;

/// Called until the sprite's sequence has ended for the first time, and never after.
struct SpriteHandlers {
    Callback<const Sprite&> loop;
    Callback<const Sprite&> end;
};

/// The sprite sheets of the current screen, each loaded once. A sprite keeps showing a sheet that has been released.
class SpriteCache {
public:
    explicit SpriteCache(Engine& engine);

    /// Does nothing when the file is loaded already. A locked sheet is released only by force.
    void newSpriteSet(const std::string& filename, Size frameSize, int first, int count, bool lock = false);

    /// Stands on the sequence's first frame until it is played. An empty handle when the file is not loaded.
    Sprite newSprite(const Group& parent, const std::string& filename, const std::string& id, const Sequence& sequence,
                     Callback<SpritePhase> listener = {});
    Sprite newSprite(const Group& parent, const std::string& filename, const std::string& id, const Sequence& sequence,
                     const SpriteHandlers& handlers);

    /// Both steps at once, for a sheet that is one sequence of `sequence.count` frames.
    Sprite newAnimation(const Group& parent, const std::string& filename, Size frameSize, const Sequence& sequence,
                        Callback<SpritePhase> listener = {});

    /// The sheet's place in the order of loading, from 1.
    std::optional<int> seekSeet(const std::string& filename) const;
    void deleteSheet(const std::string& filename, bool force = false);
    void allDelete(bool force = false);

private:
    struct Sheet {
        std::string filename;
        bool systemLock;
        std::shared_ptr<FrameSet> frames;
    };

    static void spListener(const Sprite& sprite, SpritePhase phase, const SpriteHandlers& handlers);

    Display& display_;
    Owner owner_;
    std::vector<Sheet> seet_lib_;
};

}  // namespace dashlings
