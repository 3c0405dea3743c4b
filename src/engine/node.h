#pragma once

// What the handles of the display tree point to. Private to the engine.

#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/native_ui.h"
#include "engine/sprite.h"

namespace dashlings {

class Display;
struct GroupNode;

/// What a group hands down to its children while drawing.
struct DrawState {
    Transform transform;
    float alpha = 1;
    Rect clip = kContentArea;
};

struct Node : std::enable_shared_from_this<Node> {
    virtual ~Node() = default;

    virtual Rect localBounds() const = 0;
    /// `state` has this node's own transform and alpha in it already.
    virtual void paint(Graphics& graphics, const DrawState& state) = 0;
    /// Appends what is shown under `point` and wants touches, back to front. `toScreen` includes this node.
    virtual void collectTouched(Vec2 point, const Transform& toScreen, std::vector<std::weak_ptr<Node>>& touched);

    void draw(Graphics& graphics, const DrawState& outer);
    Transform toParent() const { return Transform::of(position, scale, rotation); }
    Transform toScreen() const;
    /// Takes the node out of its parent, which was its one owner.
    std::shared_ptr<Node> detach();

    GroupNode* parent = nullptr;
    Vec2 position;
    Vec2 scale{1, 1};
    Vec2 anchor = anchor::kCentre;
    float rotation = 0;
    float alpha = 1;
    bool visible = true;
    Callback<const TouchEvent&> touchHandler;
    Widget* widget = nullptr;  ///< The node's picture, when that takes its own touches.
};

struct GroupNode final : Node {
    explicit GroupNode(Display& display) : display(display) {}

    Rect localBounds() const override;
    void paint(Graphics& graphics, const DrawState& state) override;
    void collectTouched(Vec2 point, const Transform& toScreen, std::vector<std::weak_ptr<Node>>& touched) override;

    void adopt(std::shared_ptr<Node> child);

    Display& display;
    std::vector<std::shared_ptr<Node>> children;
    std::optional<Rect> clip;
};

/// A node with a size of its own, drawn only where it reaches the screen.
struct LeafNode : Node {
    explicit LeafNode(Size size) : size(size) {}

    Rect localBounds() const final;
    void paint(Graphics& graphics, const DrawState& state) final;
    virtual void paintAt(Graphics& graphics, const Placement& placement) = 0;

    Size size;
};

struct RectangleNode final : LeafNode {
    RectangleNode(Size size, Color color) : LeafNode(size), color(color) {}

    void paintAt(Graphics& graphics, const Placement& placement) override { graphics.fill(color, placement); }

    Color color;
};

struct PictureNode final : LeafNode {
    explicit PictureNode(std::shared_ptr<Picture> shown) : LeafNode(shown->size()), picture(std::move(shown)) {}

    void paintAt(Graphics&, const Placement& placement) override { picture->draw(Rect::at({}, size), placement); }

    std::shared_ptr<Picture> picture;
};

struct SpriteNode final : LeafNode {
    explicit SpriteNode(std::shared_ptr<const FrameSet> set)
        : LeafNode(set->frameSize), frames(std::move(set)), sequence{.count = frames->count} {}

    void paintAt(Graphics& graphics, const Placement& placement) override;
    /// Moves to the frame that `now` calls for. The listener may remove the node.
    void advance(Millis now);

    std::shared_ptr<const FrameSet> frames;
    Sequence sequence;
    int frame = 1;
    std::optional<Millis> startedAt;  ///< Set while playing.
    long runsDone = 0;
    Callback<SpritePhase> listener;
};

}  // namespace dashlings
