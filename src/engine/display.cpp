/*
 * Keeps the root of the display tree, a cache of decoded pictures and weak links to the sprites.
 * Groups own their children, so a sprite or touch target may vanish during a callback; the loops
 * here therefore look each one up through a weak pointer just before using it. A touch goes to the
 * held widget, or else to the handlers under the finger.
 */
#include "engine/display.h"

#include <ranges>

#include "engine/log.h"
#include "engine/node.h"

namespace dashlings {

Display::Display(Graphics& graphics, const Clock& clock)
    : graphics_(graphics), clock_(clock), root_(std::make_shared<GroupNode>(*this)) {}

Group Display::stage() const {
    return Group(root_);
}

std::shared_ptr<Picture> Display::picture(const std::string& path) {
    const auto [entry, isNew] = pictures_.try_emplace(path);
    if (isNew) {
        entry->second = graphics_.loadPicture(path);
        if (!entry->second) logWarning("Cannot load the picture {}", path);
    }
    return entry->second;
}

void Display::releaseUnusedPictures() {
    // A count of 1 means that only the cache holds the picture. Failed loads are null and count 0,
    // so they stay and are not tried again.
    std::erase_if(pictures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Display::releaseIfUnused(const std::string& path) {
    const auto entry = pictures_.find(path);
    if (entry != pictures_.end() && entry->second.use_count() == 1) pictures_.erase(entry);
}

void Display::draw() {
    root_->draw(graphics_, {});
}

bool Display::save(const DisplayObject& object, Directory directory, std::string_view name) {
    Node* node = object.node();
    if (!node) return false;
    // The parent's transform puts the object where it stands on screen, but the ancestors' alpha
    // and clips are left out.
    const DrawState outer{.transform = node->parent ? node->parent->toScreen() : Transform{}};
    const auto paint = [&] { node->draw(graphics_, outer); };
    return graphics_.capture(object.screenBounds().intersection(kContentArea), paint, directory, name);
}

void Display::advanceSprites() {
    std::erase_if(sprites_, [](const auto& sprite) { return sprite.expired(); });
    const Millis now = clock_.now();
    // Listeners add and remove sprites, so no node is kept alive here and no iterator held.
    for (std::size_t i = 0, count = sprites_.size(); i < count; ++i) {
        if (SpriteNode* sprite = sprites_[i].lock().get()) sprite->advance(now);
    }
}

bool Display::touch(const TouchEvent& event) {
    std::vector<std::weak_ptr<Node>> touched;
    root_->collectTouched(event.point, root_->toParent(), touched);

    if (event.phase == TouchPhase::Began) {
        const auto front = touched.empty() ? nullptr : touched.back().lock();
        // Only a widget that is frontmost when the finger comes down is held; it then gets the
        // moves and the end wherever the finger goes.
        heldWidget_ = front && front->widget ? DisplayObject(front) : DisplayObject();
    }
    if (Node* held = heldWidget_.node()) {
        // Measured before the handle is cleared, as an empty one gives a zero box. A touch at
        // (110, 60) on a box at (100, 50) reaches the widget as (10, 10).
        const Rect box = heldWidget_.screenBounds();
        if (event.phase == TouchPhase::Ended) heldWidget_ = {};
        held->widget->touch({event.phase, event.point - Vec2{box.left, box.top}});
        return true;
    }

    for (const auto& candidate : touched | std::views::reverse) {
        if (Node* node = candidate.lock().get()) node->touchHandler(event);
    }
    return false;
}

}  // namespace dashlings
