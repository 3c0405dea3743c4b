/*
 * Controls playback through the sprite's node, where a set `startedAt` means playing and an empty
 * one stopped. Once the node is null, changes do nothing and queries return false or 0.
 */
#include "engine/sprite.h"

#include <algorithm>

#include "engine/display.h"
#include "engine/node.h"

namespace dashlings {
namespace {

SpriteNode* asSprite(Node* node) {
    return static_cast<SpriteNode*>(node);
}

}  // namespace

// An unknown name changes nothing, so the current sequence stays and may play on.
void Sprite::prepare(const std::string& sequence) const {
    SpriteNode* sprite = asSprite(node());
    if (!sprite) return;
    const auto found = sprite->frames->sequences.find(sequence);
    if (found == sprite->frames->sequences.end()) return;
    sprite->sequence = found->second;
    sprite->frame = 1;
    sprite->startedAt.reset();
}

void Sprite::play() const {
    SpriteNode* sprite = asSprite(node());
    if (!sprite) return;
    // Playing starts over from the first frame, even after pause().
    sprite->frame = 1;
    sprite->runsDone = 0;
    sprite->startedAt = sprite->parent->display.clock_.now();
}

void Sprite::pause() const {
    if (SpriteNode* sprite = asSprite(node())) sprite->startedAt.reset();
}

bool Sprite::isPlaying() const {
    return node() && asSprite(node())->startedAt;
}

int Sprite::currentFrame() const {
    return node() ? asSprite(node())->frame : 0;
}

void Sprite::setCurrentFrame(int frame) const {
    // Frames count from 1: in a sequence of 8, 0 becomes 1 and 12 becomes 8.
    if (SpriteNode* sprite = asSprite(node())) sprite->frame = std::clamp(frame, 1, sprite->sequence.count);
}

void Sprite::setListener(Callback<SpritePhase> listener) const {
    if (SpriteNode* sprite = asSprite(node())) sprite->listener = std::move(listener);
}

}  // namespace dashlings
