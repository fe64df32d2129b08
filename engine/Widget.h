#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Widget;

enum class WidgetTouchEvent { Began, Moved, Ended, Cancelled };

// Listener of a widget's touches: target->callback(sender, event).
using SEL_WidgetTouch = void (Ref::*)(Ref* sender, WidgetTouchEvent event);

// Base of every widget: a node with a name, a rectangle around its anchor point, and touch events.
//
// Space: a widget's own origin is its anchor point, so its rectangle runs from -anchor x size to
// (1 - anchor) x size, and its children, widgets and plain nodes alike, are placed in that space. A
// child at (0, 0) of a button sits on the button's centre (with the default anchor).
//
// Children: child widgets (addChildWidget) are found by name and tag and take part in hit testing;
// plain nodes (addNode) are a separate list, for captions, badges and effects. Both draw in child order.
// Opacity and colour cascade from a widget to its children.
//
// Touches reach a widget through the widget group that hosts its tree (WidgetGroup). The top-most hit
// widget takes the touch: it becomes focused (its pressed look), hears moves even after the touch has
// left it (its focus following whether the touch is inside), and on release hears ended when the touch
// is inside, otherwise cancelled. The focus is cleared before the listener hears the release.
class Widget : public Node
{
public:
    static Widget* create();

    Widget();
    ~Widget() override;

    // A short name of the kind, for logs and tree dumps ("Widget", "Button", ...).
    const char* kindName() const override { return "Widget"; }
    std::string description() const { return kindName(); }
    std::string debugDetails() const override;

    // Size is the node's content size.
    virtual void setSize(const Size& size);
    Size size() const { return getContentSize(); }
    // The widget's rectangle in its own space: from -anchor x size, of the widget's size.
    Rect localRect() const;
    // The anchor point in world space.
    Point worldPosition() const;

    // Whether the widget itself is a touch target; affects no other widget.
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A disabled widget shows its disabled look and takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Look only.
    virtual void setBright(bool bright);
    bool isBright() const { return m_bright; }
    // Focused is the pressed look while a touch holds the widget.
    virtual void setFocused(bool focused);
    bool isFocused() const { return m_focused; }

    // Mirrors the widget's picture (drawing only; touches and children are not mirrored).
    void setFlipX(bool flip);
    bool isFlipX() const { return m_flipX; }
    void setFlipY(bool flip);
    bool isFlipY() const { return m_flipY; }

    // Child widgets (retained through the node tree). Scroll views keep theirs in an inner container.
    virtual void addChildWidget(Widget* child, int zOrder = 0, int tag = -1);
    void removeChildWidget(Widget* child, bool cleanup = true);
    void removeAllChildWidgets(bool cleanup = true);
    std::vector<Widget*> childWidgets() const;
    // The first direct child widget in child order with that name or tag, else null.
    Widget* childByName(const std::string& name) const;
    Widget* childByTag(int tag) const;
    // Depth-first through every descendant widget, in child order; null when none has that name.
    Widget* findByName(const std::string& name) const;
    template <typename T>
    T* findAs(const std::string& name) const
    {
        return dynamic_cast<T*>(findByName(name));
    }
    // The widget this one is a child widget of, or null for a root.
    Widget* parentWidget() const;

    // Plain nodes placed in the widget's space.
    void addNode(Node* node, int zOrder = 0, int tag = -1);
    void removeNode(Node* node, bool cleanup = true);
    void removeAllNodes(bool cleanup = true);
    std::vector<Node*> nodes() const;

    // Listener of began, moved, ended and cancelled. Both forms may be set; the member form is called
    // first. The target is not retained.
    void addTouchEventListener(Ref* target, SEL_WidgetTouch callback);
    std::function<void(Widget* sender, WidgetTouchEvent event)> onTouchEvent;

    // Where the current (or last) touch began, moved to and ended, in world space.
    Point touchStartPosition() const { return m_touchStart; }
    Point touchMovePosition() const { return m_touchMove; }
    Point touchEndPosition() const { return m_touchEnd; }

    // Hit testing. containsWorldPoint: the point is in the rectangle through the full transform and
    // inside every clipping ancestor (clipping widgets, scroll and table views, clipped lists).
    // isHittable: that, plus touch-enabled, enabled, and visible with every ancestor (widgets and
    // plain nodes).
    bool containsWorldPoint(const Point& world) const;
    bool isHittable(const Point& world) const;
    // The top-most hittable widget at a world point in this widget's tree: children before their parent,
    // later siblings (higher z, then later added) before earlier ones. Null when nothing is hit.
    Widget* hitWidget(const Point& world);

    // Clipping cuts drawing and touches of the children to the widget's rectangle.
    void setClippingEnabled(bool clipping) { m_clipping = clipping; }
    bool isClippingEnabled() const { return m_clipping; }
    bool clipWindow(Rect& local) const override;

    // The touch sequence, as a widget group drives it (public so that forwarding code and tests can
    // drive a widget directly). Points are in world space. Subclasses extend them, calling the base.
    virtual void pressBegan(const Point& world);
    virtual void pressMoved(const Point& world);
    virtual void pressEnded(const Point& world);
    virtual void pressCancelled(const Point& world);

    // Containers that scroll (scroll views, page views) hear about a child's touch, and take it over
    // after a move of more than kTakeOverDistance points along their scroll axis. Return true to take it.
    static constexpr float kTakeOverDistance = 5;
    virtual bool interceptsChildTouches() const { return false; }
    virtual bool shouldTakeOverTouch(const Point& startWorld, const Point& currentWorld) const;

    // Marks this widget as the inner container of `owner`: its child widgets count as the owner's.
    void setContainerOwner(Widget* owner) { m_containerOwner = owner; }

    // Fires the listener with an event as if a touch caused it (tests and forwarding).
    void fireTouchEvent(WidgetTouchEvent event);

    // Widgets place their children around their anchor point.
    void setAnchorPoint(const Point& anchor) override;
    AffineTransform nodeToParentTransform() const override;
    Rect localContentRect() const override { return localRect(); }
    // Colour and opacity reach child widgets and the widget's own pictures, not plain nodes.
    bool cascadesColorTo(const Node* child) const override;
    bool cascadesOpacityTo(const Node* child) const override;

    // The pixel size of a picture file; false when the picture is missing.
    static bool pictureSize(const std::string& path, Size& out);

protected:
    // The node whose children are this widget's child widgets (itself, or an inner container).
    virtual Node* childHost() const { return const_cast<Widget*>(this); }

    // The widget's own pictures and labels: children that are neither child widgets nor plain nodes.
    void addRenderer(Node* renderer, int zOrder = -1);
    bool isRenderer(const Node* node) const;
    // Puts `renderer` (may be null) in `slot`, removing what was there.
    void replaceRenderer(Node*& slot, Node* renderer, int zOrder = -1);
    // A picture for `slot`: a sprite, or a nine-slice sprite with those insets; nothing when the path is
    // empty or the picture is missing. It is placed by coverRectangle().
    void showPicture(Node*& slot, const std::string& path, bool nineSlice, const Rect& insets);
    // Makes a renderer cover the widget's rectangle: a nine-slice sprite stretched to the size, a sprite
    // scaled to it, anything else anchored like the widget on its origin.
    void coverRectangle(Node* renderer) const;
    // Kinds place their renderers again after the size or the anchor changed.
    virtual void layoutRenderers() {}
    // Called when size, enabled, bright or focus change, so kinds can update their look.
    virtual void updateLook() {}
    virtual void sizeChanged() {}

private:
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_focused = false;
    bool m_clipping = false;
    bool m_flipX = false;
    bool m_flipY = false;
    Ref* m_listenerTarget = nullptr;
    SEL_WidgetTouch m_listener = nullptr;
    Point m_touchStart;
    Point m_touchMove;
    Point m_touchEnd;
    std::vector<Node*> m_renderers;
    Widget* m_containerOwner = nullptr;
};

} // namespace engine

#define widgettouch_selector(SELECTOR) static_cast<::engine::SEL_WidgetTouch>(&SELECTOR)
