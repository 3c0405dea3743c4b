#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/platform/graphics.h"

namespace dashlings {

struct Node;
struct FrameSet;
class Group;
class Sprite;
class Widget;

/// Reference points, as fractions of an object's size.
namespace anchor {
inline constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0};
inline constexpr Vec2 kLeft{0, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};
}  // namespace anchor

/// A handle to something in the display tree, which owns it. Once the object is removed the handle tests false,
/// setters do nothing and getters give zeros; a default handle behaves the same. Setters chain:
///
///     layer.newImage("image/ui/sgo.png").setScale(refScale).setPosition({wCenterX, wCenterY});
class DisplayObject {
public:
    DisplayObject() = default;
    explicit DisplayObject(const std::shared_ptr<Node>& node) : life_(node), node_(node.get()) {}

    explicit operator bool() const { return !life_.expired(); }
    friend bool operator==(const DisplayObject& a, const DisplayObject& b) { return a.node() == b.node(); }

    /// Of the reference point, in the parent's coordinates.
    Vec2 position() const;
    float x() const { return position().x; }
    float y() const { return position().y; }
    Vec2 scale() const;
    /// Degrees, clockwise.
    float rotation() const;
    float alpha() const;
    bool isVisible() const;

    const DisplayObject& setPosition(Vec2 position) const;
    const DisplayObject& setX(float x) const { return setPosition({x, y()}); }
    const DisplayObject& setY(float y) const { return setPosition({x(), y}); }
    const DisplayObject& moveBy(Vec2 offset) const { return setPosition(position() + offset); }
    const DisplayObject& setScale(Vec2 scale) const;
    const DisplayObject& setScale(float scale) const { return setScale({scale, scale}); }
    const DisplayObject& setRotation(float degrees) const;
    const DisplayObject& setAlpha(float alpha) const;
    const DisplayObject& setVisible(bool visible) const;
    /// Chooses the point that position, scale and rotation refer to: the centre at first. A group's is its origin.
    const DisplayObject& setAnchor(Vec2 anchor) const;

    /// Unscaled, around the reference point. A group's encloses its children, the hidden ones too.
    Rect localBounds() const;
    /// In the parent's coordinates.
    Rect bounds() const;
    /// In content units.
    Rect screenBounds() const;
    Size size() const { return localBounds().size(); }
    /// The size as drawn within the parent, rotation aside.
    Size scaledSize() const;

    Group parent() const;
    const DisplayObject& toFront() const;
    const DisplayObject& toBack() const;
    /// Its children, its physics body and its transitions go with it.
    void remove() const;

    /// Called for each touch on the object while it is shown, before the screen gets the same touch.
    const DisplayObject& setTouchHandler(Callback<const TouchEvent&> handler) const;

protected:
    friend class Display;
    friend class Group;

    Node* node() const { return life_.expired() ? nullptr : node_; }

private:
    std::weak_ptr<Node> life_;
    Node* node_ = nullptr;
};

class Rectangle : public DisplayObject {
public:
    using DisplayObject::DisplayObject;

    void setFillColor(Color color) const;
};

/// New objects are made in a group, at its origin and in front of what it holds. A removed group makes none.
class Group : public DisplayObject {
public:
    using DisplayObject::DisplayObject;

    Group newGroup() const;
    /// A picture that cannot be loaded is logged once and gives an empty handle.
    DisplayObject newImage(const std::string& path) const;
    DisplayObject newText(const std::string& text, const TextStyle& style) const;
    /// Covers `area`, so its position is that area's centre.
    Rectangle newRectangle(const Rect& area, Color color) const;
    /// Shows the set's first frame, standing still.
    Sprite newSprite(std::shared_ptr<const FrameSet> frames) const;
    DisplayObject newWidget(const std::shared_ptr<Widget>& widget) const;

    /// Takes `child` from its parent and puts it in front of this group's other children.
    void insert(const DisplayObject& child) const;
    /// Removes every child.
    void clear() const;
    /// Back to front.
    std::vector<DisplayObject> children() const;
    /// Hides whatever lies outside `area`, in this group's own coordinates.
    void setClip(const Rect& area) const;
};

}  // namespace dashlings
