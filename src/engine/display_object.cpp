/*
 * Turns calls on handles into work on the nodes behind them. Access goes through node(), which is
 * null once the object has gone, so a call on a dead handle ends in zeros, an empty handle or
 * nothing. The factory methods build a node, let the group adopt it as its owner and return a
 * handle that merely watches it. Changes of order or parent edit the parent's children vector,
 * whose last element is drawn in front.
 */
#include "engine/display_object.h"

#include <algorithm>
#include <cmath>

#include "engine/display.h"
#include "engine/node.h"

namespace dashlings {
namespace {

template <class Value>
Value read(const Node* node, Value Node::*field) {
    // Without a node the result is value-initialised, so scale reads as (0, 0), not as a node's
    // initial (1, 1).
    return node ? node->*field : Value{};
}

template <class Value>
void write(Node* node, Value Node::*field, Value value) {
    if (node) node->*field = std::move(value);
}

GroupNode* asGroup(Node* node) {
    // The cast is not checked: pass only null or a node known to be a group, such as one from a
    // Group handle.
    return static_cast<GroupNode*>(node);
}

template <class Kind, class... Args>
std::shared_ptr<Kind> addChild(Node* group, Args&&... args) {
    // Without a group nothing is built, and the null result becomes an empty handle in the caller.
    if (!group) return nullptr;
    auto child = std::make_shared<Kind>(std::forward<Args>(args)...);
    asGroup(group)->adopt(child);
    return child;
}

}  // namespace

Vec2 DisplayObject::position() const {
    return read(node(), &Node::position);
}

Vec2 DisplayObject::scale() const {
    return read(node(), &Node::scale);
}

float DisplayObject::rotation() const {
    return read(node(), &Node::rotation);
}

float DisplayObject::alpha() const {
    return read(node(), &Node::alpha);
}

bool DisplayObject::isVisible() const {
    return read(node(), &Node::visible);
}

const DisplayObject& DisplayObject::setPosition(Vec2 position) const {
    write(node(), &Node::position, position);
    return *this;
}

const DisplayObject& DisplayObject::setScale(Vec2 scale) const {
    write(node(), &Node::scale, scale);
    return *this;
}

const DisplayObject& DisplayObject::setRotation(float degrees) const {
    write(node(), &Node::rotation, degrees);
    return *this;
}

const DisplayObject& DisplayObject::setAlpha(float alpha) const {
    write(node(), &Node::alpha, std::clamp(alpha, 0.0f, 1.0f));
    return *this;
}

const DisplayObject& DisplayObject::setVisible(bool visible) const {
    write(node(), &Node::visible, visible);
    return *this;
}

const DisplayObject& DisplayObject::setAnchor(Vec2 anchor) const {
    // The position stays and the object shifts around it: 40 units wide at x = 100, it spans 80 to
    // 120 with a centre anchor and 100 to 140 with a left one.
    write(node(), &Node::anchor, anchor);
    return *this;
}

const DisplayObject& DisplayObject::setTouchHandler(Callback<const TouchEvent&> handler) const {
    write(node(), &Node::touchHandler, std::move(handler));
    return *this;
}

Rect DisplayObject::localBounds() const {
    return node() ? node_->localBounds() : Rect{};
}

Rect DisplayObject::bounds() const {
    return node() ? node_->toParent().apply(localBounds()) : Rect{};
}

Rect DisplayObject::screenBounds() const {
    return node() ? node_->toScreen().apply(localBounds()) : Rect{};
}

Size DisplayObject::scaledSize() const {
    const Size unscaled = size();
    // A negative scale mirrors the object, so the sign is dropped to keep the size positive.
    return {unscaled.width * std::abs(scale().x), unscaled.height * std::abs(scale().y)};
}

Group DisplayObject::parent() const {
    GroupNode* parent = read(node(), &Node::parent);
    return parent ? Group(parent->shared_from_this()) : Group();
}

const DisplayObject& DisplayObject::toFront() const {
    // Inserting into the same parent detaches the object and appends it again, which makes it the
    // last one drawn.
    parent().insert(*this);
    return *this;
}

const DisplayObject& DisplayObject::toBack() const {
    if (GroupNode* parent = read(node(), &Node::parent)) {
        const auto self = std::ranges::find(parent->children, life_.lock());
        // Moves the object to the first place and keeps the others in order: A, B, C with C chosen
        // becomes C, A, B.
        std::rotate(parent->children.begin(), self, self + 1);
    }
    return *this;
}

void DisplayObject::remove() const {
    // The pointer that detach returns is dropped at once, so the node ends here unless something
    // else still holds it.
    if (node()) node_->detach();
}

void Rectangle::setFillColor(Color color) const {
    if (node()) static_cast<RectangleNode*>(node())->color = color;
}

Group Group::newGroup() const {
    return node() ? Group(addChild<GroupNode>(node(), asGroup(node())->display)) : Group();
}

DisplayObject Group::newImage(const std::string& path) const {
    auto picture = node() ? asGroup(node())->display.picture(path) : nullptr;
    return picture ? DisplayObject(addChild<PictureNode>(node(), std::move(picture))) : DisplayObject();
}

DisplayObject Group::newText(const std::string& text, const TextStyle& style) const {
    // Rendered anew on each call; unlike an image, the result does not enter the display's picture
    // cache.
    auto picture = node() ? asGroup(node())->display.graphics_.renderText(text, style) : nullptr;
    return picture ? DisplayObject(addChild<PictureNode>(node(), std::move(picture))) : DisplayObject();
}

Rectangle Group::newRectangle(const Rect& area, Color color) const {
    const Rectangle rectangle(addChild<RectangleNode>(node(), area.size(), color));
    // Nodes start with a centre anchor, so an area from (10, 20) to (50, 40) needs the position
    // (30, 30).
    rectangle.setPosition(area.centre());
    return rectangle;
}

Sprite Group::newSprite(std::shared_ptr<const FrameSet> frames) const {
    if (!node() || !frames || !frames->picture) return {};
    const auto sprite = addChild<SpriteNode>(node(), std::move(frames));
    // Without this entry advanceSprites would never move the sprite on. The link is weak, so
    // removing the node is enough to end it.
    asGroup(node())->display.sprites_.push_back(sprite);
    return Sprite(sprite);
}

DisplayObject Group::newWidget(const std::shared_ptr<Widget>& widget) const {
    const auto child = addChild<PictureNode>(node(), widget);
    // The node shares ownership of the widget as its picture, so this plain pointer stays valid as
    // long as the node lives.
    if (child) child->widget = widget.get();
    return DisplayObject(child);
}

void Group::insert(const DisplayObject& child) const {
    // The pointer from detach keeps the child alive while it has no parent.
    if (node() && child) asGroup(node())->adopt(child.node()->detach());
}

void Group::clear() const {
    if (node()) asGroup(node())->children.clear();
}

std::vector<DisplayObject> Group::children() const {
    if (!node()) return {};
    const auto& nodes = asGroup(node())->children;
    // The handles are a copy, so the caller may add or remove children while going through them.
    return std::vector<DisplayObject>(nodes.begin(), nodes.end());
}

void Group::setClip(const Rect& area) const {
    if (node()) asGroup(node())->clip = area;
}

}  // namespace dashlings
