/*
 * Keeps the loaded sheets in loading order and makes sprites from them. A sheet has to be loaded
 * before a sprite can use it, and newAnimation does both. Sequences are stored by id in the
 * sheet's own frame set, not per sprite.
 */
#include "frame/sprite_cache.h"

#include <algorithm>

#include "engine/engine.h"

namespace dashlings {

SpriteCache::SpriteCache(Engine& engine) : display_(engine.display()), owner_(engine) {}

void SpriteCache::newSpriteSet(const std::string& filename, Size frameSize, int first, int count, bool lock) {
    if (seekSeet(filename)) return;
    const FrameSet frames{display_.picture(filename), frameSize, first, count};
    seet_lib_.push_back({filename, lock, std::make_shared<FrameSet>(frames)});
}

Sprite SpriteCache::newSprite(const Group& parent, const std::string& filename, const std::string& id,
                              const Sequence& sequence, Callback<SpritePhase> listener) {
    const auto place = seekSeet(filename);
    if (!place) return {};
    const auto& frames = seet_lib_[*place - 1].frames;
    // A second call with the same sheet and id replaces the sequence stored by the first.
    frames->sequences[id] = sequence;

    const Sprite sprite = parent.newSprite(frames);
    sprite.prepare(id);
    sprite.setListener(std::move(listener));
    return sprite;
}

Sprite SpriteCache::newSprite(const Group& parent, const std::string& filename, const std::string& id,
                              const Sequence& sequence, const SpriteHandlers& handlers) {
    // The sprite is made without a listener first, since the listener has to capture its handle.
    const Sprite sprite = newSprite(parent, filename, id, sequence);
    sprite.setListener(owner_.bind([=](SpritePhase phase) { spListener(sprite, phase, handlers); }));
    return sprite;
}

Sprite SpriteCache::newAnimation(const Group& parent, const std::string& filename, Size frameSize,
                                 const Sequence& sequence, Callback<SpritePhase> listener) {
    newSpriteSet(filename, frameSize, 1, sequence.count);
    // The filename doubles as the sequence id. If the sheet is loaded already, its earlier frame
    // size and count stay in force.
    return newSprite(parent, filename, filename, sequence, std::move(listener));
}

void SpriteCache::spListener(const Sprite& sprite, SpritePhase phase, const SpriteHandlers& handlers) {
    // Any phase other than Loop is taken as the end, after which the listener is removed.
    if (phase == SpritePhase::Loop) return handlers.loop(sprite);
    handlers.end(sprite);
    sprite.setListener({});
}

std::optional<int> SpriteCache::seekSeet(const std::string& filename) const {
    const auto sheet = std::ranges::find(seet_lib_, filename, &Sheet::filename);
    if (sheet == seet_lib_.end()) return std::nullopt;
    // Callers subtract 1 to index the list. A place is good only until a sheet is deleted, since
    // later sheets then move down by one.
    return static_cast<int>(sheet - seet_lib_.begin()) + 1;
}

void SpriteCache::deleteSheet(const std::string& filename, bool force) {
    const auto place = seekSeet(filename);
    if (!place || (seet_lib_[*place - 1].systemLock && !force)) return;
    // Erased first, so that the cache's own share of the frames is gone when the display checks
    // for use.
    seet_lib_.erase(seet_lib_.begin() + *place - 1);
    display_.releaseIfUnused(filename);
}

// Walks from the back, so an erase moves only places that were already visited.
void SpriteCache::allDelete(bool force) {
    // The name is copied because it goes with its sheet.
    for (auto i = seet_lib_.size(); i-- > 0;) deleteSheet(std::string(seet_lib_[i].filename), force);
}

}  // namespace dashlings
