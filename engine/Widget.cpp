/*
 * Implements a node whose origin is its anchor point and which sorts its children into child
 * widgets, plain nodes and its own renderers. Child widgets go through childHost(), which a
 * subclass may point at an inner container, while plain nodes and renderers hang on the widget
 * itself. A touch arrives by hitWidget() and then runs through pressBegan(), pressMoved() and
 * pressEnded() or pressCancelled(), which store the position, update the focus and only then fire
 * the listeners. Changes of size or anchor lead to layoutRenderers(), changes of state to
 * updateLook().
 */
#include "engine/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

Widget* Widget::create()
{
    Widget* widget = new Widget();
    // The caller holds no reference of its own: add the widget to a parent or retain it before the
    // pool drains.
    widget->autorelease();
    return widget;
}

Widget::Widget()
{
    // Written to the field directly, as a virtual call from a constructor would not reach a
    // subclass.
    m_anchor = Point(0.5f, 0.5f);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

// Renderers are held by the widget as well as by the tree, so code that removes children by hand never
// leaves a renderer slot pointing at a freed node.
Widget::~Widget()
{
    for (Node* r : m_renderers) {
        r->release();
    }
}

void Widget::setSize(const Size& size)
{
    // The size is stored first because both hooks may read it; sizeChanged() runs before the
    // renderers are placed.
    setContentSize(size);
    sizeChanged();
    layoutRenderers();
}

void Widget::setAnchorPoint(const Point& anchor)
{
    Node::setAnchorPoint(anchor);
    layoutRenderers();
}

Rect Widget::localRect() const
{
    const Size s = getContentSize();
    const Point a = getAnchorPoint();
    // A 100 x 40 widget with anchor (0.5, 0.5) gets the rectangle from (-50, -20) to (50, 20).
    return Rect(-a.x * s.width, -a.y * s.height, s.width, s.height);
}

Point Widget::worldPosition() const { return convertToWorldSpace(Point(0, 0)); }

void Widget::setEnabled(bool enabled)
{
    m_enabled = enabled;
    updateLook();
}

void Widget::setBright(bool bright)
{
    m_bright = bright;
    updateLook();
}

void Widget::setFocused(bool focused)
{
    // pressMoved() calls this for every move, so the look is updated only when the touch crosses
    // the edge.
    if (m_focused != focused) {
        m_focused = focused;
        updateLook();
    }
}

void Widget::addChildWidget(Widget* child, int zOrder, int tag)
{
    if (child != nullptr) {
        childHost()->addChild(child, zOrder, tag);
    }
}

void Widget::removeChildWidget(Widget* child, bool cleanup)
{
    // A widget that sits under another parent, a grandchild included, is left alone.
    if (child != nullptr && child->getParent() == childHost()) {
        childHost()->removeChild(child, cleanup);
    }
}

void Widget::removeAllChildWidgets(bool cleanup)
{
    // childWidgets() returns a separate list, so removing children does not disturb the loop.
    // Plain nodes and renderers stay.
    for (Widget* child : childWidgets()) {
        childHost()->removeChild(child, cleanup);
    }
}

std::vector<Widget*> Widget::childWidgets() const
{
    std::vector<Widget*> result;
    for (Node* child : childHost()->children()) {
        if (Widget* w = dynamic_cast<Widget*>(child)) {
            result.push_back(w);
        }
    }
    return result;
}

Widget* Widget::childByName(const std::string& name) const
{
    for (Node* child : childHost()->children()) {
        Widget* w = dynamic_cast<Widget*>(child);
        if (w != nullptr && w->getName() == name) {
            return w;
        }
    }
    return nullptr;
}

Widget* Widget::childByTag(int tag) const
{
    for (Node* child : childHost()->children()) {
        Widget* w = dynamic_cast<Widget*>(child);
        if (w != nullptr && w->getTag() == tag) {
            return w;
        }
    }
    return nullptr;
}

Widget* Widget::findByName(const std::string& name) const
{
    for (Node* child : childHost()->children()) {
        Widget* w = dynamic_cast<Widget*>(child);
        if (w == nullptr) {
            continue;
        }
        if (w->getName() == name) {
            return w;
        }
        // A child's whole subtree is searched before its next sibling, so a match deep in the
        // first child wins over a direct child further on. The widget the search starts from is
        // not tested.
        if (Widget* found = w->findByName(name)) {
            return found;
        }
    }
    return nullptr;
}

Widget* Widget::parentWidget() const
{
    Widget* w = dynamic_cast<Widget*>(getParent());
    // The inner container of a scroll view is part of its owner.
    return w != nullptr && w->m_containerOwner != nullptr ? w->m_containerOwner : w;
}

void Widget::addNode(Node* node, int zOrder, int tag)
{
    if (node != nullptr) {
        addChild(node, zOrder, tag);
    }
}

void Widget::removeNode(Node* node, bool cleanup)
{
    // Renderers are refused because m_renderers and a subclass's slot would still refer to them;
    // replaceRenderer() is the way to take one out.
    if (node != nullptr && node->getParent() == this && !isRenderer(node)) {
        removeChild(node, cleanup);
    }
}

void Widget::removeAllNodes(bool cleanup)
{
    for (Node* node : nodes()) {
        removeChild(node, cleanup);
    }
}

std::vector<Node*> Widget::nodes() const
{
    std::vector<Node*> result;
    // Walks the widget's own children, not those of childHost(), because addNode() attaches here
    // even when child widgets live in an inner container.
    for (Node* child : getChildren()) {
        if (dynamic_cast<Widget*>(child) == nullptr && !isRenderer(child)) {
            result.push_back(child);
        }
    }
    return result;
}

void Widget::addRenderer(Node* renderer, int zOrder)
{
    if (renderer == nullptr) {
        return;
    }
    // This reference is given back by replaceRenderer() or the destructor. The node is listed
    // before it is attached, so isRenderer() already answers true while addChild() runs.
    renderer->retain();
    m_renderers.push_back(renderer);
    addChild(renderer, zOrder);
}

void Widget::setFlipX(bool flip)
{
    // The flag is kept as well as applied, because showPicture() hands it to sprites it creates
    // later.
    m_flipX = flip;
    for (Node* r : m_renderers) {
        if (auto* sprite = dynamic_cast<Sprite*>(r)) {
            sprite->setFlippedX(flip);
        }
    }
}

void Widget::setFlipY(bool flip)
{
    m_flipY = flip;
    for (Node* r : m_renderers) {
        if (auto* sprite = dynamic_cast<Sprite*>(r)) {
            sprite->setFlippedY(flip);
        }
    }
}

void Widget::replaceRenderer(Node*& slot, Node* renderer, int zOrder)
{
    // The slot must be null or hold a node that went through addRenderer(), since the reference
    // taken there is given up here.
    if (slot != nullptr) {
        m_renderers.erase(std::remove(m_renderers.begin(), m_renderers.end(), slot), m_renderers.end());
        // Code that removes children by hand may already have detached the node.
        if (slot->getParent() == this) {
            removeChild(slot, true);
        }
        // Deferred, so a renderer replaced from within its own call chain survives until the pool
        // drains.
        slot->releaseLater();
    }
    // A null renderer empties the slot; addRenderer() then ignores it.
    slot = renderer;
    addRenderer(renderer, zOrder);
}

void Widget::showPicture(Node*& slot, const std::string& path, bool nineSlice, const Rect& insets)
{
    // Re-picture the node already there when it is of the right kind.
    if (!path.empty() && slot != nullptr) {
        // When the node is of the other kind, both casts give null and control falls through to
        // building a new one.
        if (auto* sprite = nineSlice ? nullptr : dynamic_cast<Sprite*>(slot)) {
            // On failure the code below runs as for an empty slot, so the old picture does not
            // stay: it gives way to a new sprite, or to nothing when create() returns null.
            if (sprite->setPictureFile(path)) {
                // Needed again because the scale depends on the size of the new picture.
                coverRectangle(sprite);
                return;
            }
        } else if (auto* nine = nineSlice ? dynamic_cast<NineSliceSprite*>(slot) : nullptr) {
            if (nine->setPictureFile(path)) {
                nine->setInsets(insets);
                coverRectangle(nine);
                return;
            }
        }
    }
    Node* picture = nullptr;
    if (!path.empty()) {
        if (nineSlice) {
            NineSliceSprite* nine = NineSliceSprite::create(path);
            if (nine != nullptr) {
                nine->setInsets(insets);
            }
            picture = nine;
        } else {
            Sprite* sprite = Sprite::create(path);
            if (sprite != nullptr) {
                sprite->setFlippedX(m_flipX);
                sprite->setFlippedY(m_flipY);
            }
            picture = sprite;
        }
    }
    // An empty path or a failed create() arrives here as null and clears the slot. Depth -1 puts
    // the picture beneath children added at the default 0.
    replaceRenderer(slot, picture, -1);
    coverRectangle(picture);
}

void Widget::coverRectangle(Node* renderer) const
{
    if (renderer == nullptr) {
        return;
    }
    // With the same anchor, placed on the widget's origin, the renderer's rectangle falls on
    // localRect().
    renderer->setAnchorPoint(getAnchorPoint());
    renderer->setPosition(Point(0, 0));
    const Size size = getContentSize();
    if (auto* nine = dynamic_cast<NineSliceSprite*>(renderer)) {
        nine->setPreferredSize(size);
    } else if (auto* sprite = dynamic_cast<Sprite*>(renderer)) {
        const Size own = sprite->getContentSize();
        // A zero on either side leaves the scale as it was, which avoids dividing by zero or
        // scaling to nothing. Otherwise a 200 x 50 widget with a 100 x 100 picture gets scales 2
        // and 0.5.
        if (own.width > 0 && own.height > 0 && size.width > 0 && size.height > 0) {
            sprite->setScaleX(size.width / own.width);
            sprite->setScaleY(size.height / own.height);
        }
    }
}

bool Widget::isRenderer(const Node* node) const
{
    return std::find(m_renderers.begin(), m_renderers.end(), node) != m_renderers.end();
}

void Widget::addTouchEventListener(Ref* target, SEL_WidgetTouch callback)
{
    // There is one member listener: a second call replaces the first, and null removes it. Clear
    // it before the target is destroyed, since the pointer is not tracked.
    m_listenerTarget = target;
    m_listener = callback;
}

void Widget::fireTouchEvent(WidgetTouchEvent event)
{
    // Keep this widget alive through listeners that remove it; the release waits for the pool.
    retain();
    if (m_listenerTarget != nullptr && m_listener != nullptr) {
        (m_listenerTarget->*m_listener)(this, event);
    }
    if (onTouchEvent) {
        // Called through a copy, so a handler may reassign or clear onTouchEvent without
        // destroying the function that is running.
        auto handler = onTouchEvent;
        handler(this, event);
    }
    releaseLater();
}

bool Widget::containsWorldPoint(const Point& world) const
{
    // Moving the point into the widget's space lets an upright rectangle test serve rotated and
    // scaled widgets too.
    return localRect().containsPoint(convertToNodeSpace(world)) && !isClippedAt(world);
}

bool Widget::clipWindow(Rect& local) const
{
    // Filled in even when the result is false.
    local = localRect();
    return m_clipping;
}

bool Widget::isHittable(const Point& world) const
{
    return m_touchEnabled && m_enabled && isVisibleWithAncestors() && containsWorldPoint(world);
}

Widget* Widget::hitWidget(const Point& world)
{
    // An invisible widget ends the search for its whole subtree, so its descendants are not
    // visited.
    if (!isVisible()) {
        return nullptr;
    }
    if (clipsAway(world)) {
        return nullptr;
    }
    const std::vector<Node*> children = childHost()->getChildren();
    // Backwards, because the last child is drawn on top and must get the touch first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Widget* w = dynamic_cast<Widget*>(*it)) {
            if (Widget* hit = w->hitWidget(world)) {
                return hit;
            }
        }
    }
    // Reached only when no child was hit. Touch-enabled and enabled are tested here for this
    // widget alone, so a disabled parent does not keep its children from being hit.
    return isHittable(world) ? this : nullptr;
}

void Widget::pressBegan(const Point& world)
{
    // Positions and focus are set before the event fires, so a listener reads the state of the
    // current touch.
    m_touchStart = world;
    m_touchMove = world;
    setFocused(true);
    fireTouchEvent(WidgetTouchEvent::Began);
}

void Widget::pressMoved(const Point& world)
{
    m_touchMove = world;
    setFocused(containsWorldPoint(world));
    fireTouchEvent(WidgetTouchEvent::Moved);
}

void Widget::pressEnded(const Point& world)
{
    m_touchEnd = world;
    // Tested before setFocused(), whose updateLook() could change the geometry the test depends
    // on.
    const bool inside = containsWorldPoint(world);
    setFocused(false);
    fireTouchEvent(inside ? WidgetTouchEvent::Ended : WidgetTouchEvent::Cancelled);
}

void Widget::pressCancelled(const Point& world)
{
    m_touchEnd = world;
    setFocused(false);
    fireTouchEvent(WidgetTouchEvent::Cancelled);
}

bool Widget::cascadesColorTo(const Node* child) const
{
    // Plain nodes fail both tests, so captions and badges keep their own colour.
    return isCascadeColorEnabled() && (dynamic_cast<const Widget*>(child) != nullptr || isRenderer(child));
}

bool Widget::cascadesOpacityTo(const Node* child) const
{
    return isCascadeOpacityEnabled() && (dynamic_cast<const Widget*>(child) != nullptr || isRenderer(child));
}

bool Widget::pictureSize(const std::string& path, Size& out)
{
    // On false, out is left untouched, so a caller may preset a fallback size.
    if (path.empty()) {
        return false;
    }
    Texture* texture = TextureCache::shared().addImage(path);
    if (texture == nullptr) {
        return false;
    }
    out = texture->contentSize();
    return true;
}

std::string Widget::debugDetails() const
{
    std::string s = "name=" + getName();
    // Only departures from the defaults are printed; a fresh widget shows just its name.
    s += m_enabled ? "" : " disabled";
    s += m_bright ? "" : " dark";
    s += m_focused ? " focused" : "";
    s += m_touchEnabled ? " touch" : "";
    s += m_flipX ? " flipX" : "";
    s += m_flipY ? " flipY" : "";
    return s;
}

bool Widget::shouldTakeOverTouch(const Point&, const Point&) const { return false; }

AffineTransform Widget::nodeToParentTransform() const
{
    // Neither anchor nor size enters the transform: the position is where the anchor point lands,
    // so a child at (0, 0) sits on the anchor.
    AffineTransform t = AffineTransform::translation(getPosition().x, getPosition().y);
    t = t.concat(AffineTransform::rotationDegrees(getRotation()));
    return t.concat(AffineTransform::scale(getScaleX(), getScaleY()));
}


} // namespace engine
