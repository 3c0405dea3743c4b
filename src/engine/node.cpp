/*
 * Draws the tree, finds what lies under a touch and moves sprites through their frames. Drawing
 * and touch both walk from parent to child, combining transforms on the way down, and visit
 * children in vector order, so what comes later is in front. A clip on a group limits both walks.
 */
#include "engine/node.h"

#include <algorithm>

namespace dashlings {

void Node::draw(Graphics& graphics, const DrawState& outer) {
    if (!visible || alpha <= 0) return;
    // Alpha multiplies down the tree: 0.5 inside a group at 0.5 is painted at 0.25.
    paint(graphics, {outer.transform * toParent(), outer.alpha * alpha, outer.clip});
}

void Node::collectTouched(Vec2 point, const Transform& toScreen, std::vector<std::weak_ptr<Node>>& touched) {
    if ((touchHandler || widget) && toScreen.apply(localBounds()).contains(point)) touched.push_back(weak_from_this());
}

Transform Node::toScreen() const {
    return parent ? parent->toScreen() * toParent() : toParent();
}

std::shared_ptr<Node> Node::detach() {
    // Taken before the erase, which may drop the last other reference to this node.
    auto self = shared_from_this();
    if (parent) std::erase(parent->children, self);
    parent = nullptr;
    return self;
}

Rect GroupNode::localBounds() const {
    std::optional<Rect> all;
    for (const auto& child : children) {
        const Rect box = child->localBounds();
        // An empty child would otherwise stretch the box to its position.
        if (box.size() == Size{}) continue;
        const Rect placed = child->toParent().apply(box);
        all = all ? all->unionWith(placed) : placed;
    }
    return all.value_or(Rect{});
}

void GroupNode::paint(Graphics& graphics, const DrawState& state) {
    DrawState inner = state;
    if (clip) {
        inner.clip = state.clip.intersection(state.transform.apply(*clip));
        if (inner.clip.isEmpty()) return;
        graphics.setClip(inner.clip);
    }
    for (const auto& child : children) child->draw(graphics, inner);
    // Siblings drawn after this group need the outer clip back.
    if (clip) graphics.setClip(state.clip);
}

void GroupNode::collectTouched(Vec2 point, const Transform& toScreen, std::vector<std::weak_ptr<Node>>& touched) {
    if (clip && !toScreen.apply(*clip).contains(point)) return;
    // The group goes in ahead of its children, so it counts as behind them.
    Node::collectTouched(point, toScreen, touched);
    for (const auto& child : children) {
        if (child->visible) child->collectTouched(point, toScreen * child->toParent(), touched);
    }
}

void GroupNode::adopt(std::shared_ptr<Node> child) {
    // The old parent is not told, so a child that has one must be detached first.
    child->parent = this;
    children.push_back(std::move(child));
}

Rect LeafNode::localBounds() const {
    return Rect::at({-anchor.x * size.width, -anchor.y * size.height}, size);
}

void LeafNode::paint(Graphics& graphics, const DrawState& state) {
    const Rect box = localBounds();
    if (state.transform.apply(box).intersection(state.clip).isEmpty()) return;
    paintAt(graphics, {box, state.transform, state.alpha});
}

void SpriteNode::paintAt(Graphics&, const Placement& placement) {
    const int columns = std::max(1, static_cast<int>(frames->picture->size().width / size.width));
    // All three numbers count from 1. With 4 columns, index 5 is column 1 of row 1, both from 0.
    const int index = (frames->first - 1) + (sequence.first - 1) + (frame - 1);
    const int row = index / columns;
    const Vec2 corner{index % columns * size.width, row * size.height};
    frames->picture->draw(Rect::at(corner, size), placement);
}

void SpriteNode::advance(Millis now) {
    if (!startedAt || sequence.duration <= 0ms) return;
    // Frames passed since the start: with 4 in the sequence, 10 steps make 2 full runs and show
    // frame 3.
    const auto steps = static_cast<long>((now - *startedAt) / sequence.duration * sequence.count);
    const long runs = steps / sequence.count;
    if (sequence.loops > 0 && runs >= sequence.loops) {
        frame = sequence.count;
        // Stopped before the listener is called, so a restart made there is not undone. Nothing
        // touches the node after the call, which may have destroyed it.
        startedAt.reset();
        listener(SpritePhase::End);
        return;
    }
    frame = static_cast<int>(steps % sequence.count) + 1;
    // The new count is stored before the call. Several runs passed within one frame give a single
    // Loop.
    if (std::exchange(runsDone, runs) != runs) listener(SpritePhase::Loop);
}

}  // namespace dashlings
