#pragma once

#include "engine/Layer.h"
#include "engine/WidgetDescription.h"

namespace engine {

class ScrollViewDelegate;

// A window of a given view size on a container node that holds the content. The scroll view is placed
// by its bottom-left corner. The content size is the container's.
//
// Offsets are the container's position in the view: at most (0, 0) and at least view minus content on
// each axis, so (0, 0) shows the bottom-left of a container larger than the view. Setting the offset
// with animation moves it linearly over kAnimationSeconds, telling the delegate every step.
//
// Touches: while visible (with every ancestor) and touch-enabled, the view claims a touch that begins
// inside its view rectangle, one at a time, and never swallows, so what lies under it still gets the
// touch. A drag moves the container along the scroll direction within its limits. There is no zoom,
// inertia or bounce. Losing the handler mid-drag (exit, switched off) cancels the drag, and the next
// touch is served. Its touch handlers are public for forwarding.
class ScrollView : public Layer
{
public:
    static constexpr float kAnimationSeconds = 0.15f;

    // A null container gets a plain node.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    ScrollView();
    ~ScrollView() override;
    const char* kindName() const override { return "ScrollView"; }
    std::string debugDetails() const override;

    void setViewSize(const Size& size);
    const Size& viewSize() const { return m_viewSize; }
    // Held by the view as well as by the tree.
    Node* container() const { return m_container; }
    // The container's size.
    void setContentSize(const Size& size) override;

    void setDirection(ScrollDirection direction) { m_direction = direction; }
    ScrollDirection direction() const { return m_direction; }

    // Not retained.
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* delegate() const { return m_delegate; }

    Point contentOffset() const;
    void setContentOffset(const Point& offset, bool animated = false);
    Point minContainerOffset() const;
    Point maxContainerOffset() const { return Point(0, 0); }
    bool isAnimating() const { return m_animating; }

    // Clipping cuts drawing and touches of the content to the view rectangle.
    void setClippingToBounds(bool clipping) { m_clipping = clipping; }
    bool isClippingToBounds() const { return m_clipping; }
    bool clipWindow(Rect& local) const override;

    bool isDragging() const { return m_touchId >= 0; }
    // Whether the current (or last) touch moved.
    bool isTouchMoved() const { return m_touchMoved; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void update(float dt) override;

protected:
    // Sets the view size and takes the container (a plain node when null) as the content.
    void initScrollView(const Size& viewSize, Node* container);
    // Registers without swallowing.
    void registerTouchHandler() override;
    // Tells the delegate; subclasses extend it (the table view lays out its cells).
    virtual void didScroll();
    Point clampOffset(const Point& offset) const;

private:
    Size m_viewSize;
    Node* m_container = nullptr;
    ScrollDirection m_direction = ScrollDirection::Both;
    ScrollViewDelegate* m_delegate = nullptr;
    bool m_clipping = true;
    int m_touchId = -1;
    bool m_touchMoved = false;
    Point m_lastTouch;
    bool m_animating = false;
    Point m_animFrom;
    Point m_animTo;
    float m_animTime = 0;
};

} // namespace engine
