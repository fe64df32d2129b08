/*
 * Scrolls a container node whose position is itself the stored offset. Drags and direct sets clamp
 * the new position and report it through didScroll, and an animation runs to a clamped target,
 * reporting each step; resizing the view or the content clamps again without a report. The touch
 * id marks a drag in progress and selects the touch whose events count, with -1 meaning none.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/ScrollViewDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    ScrollView* view = new ScrollView();
    view->initScrollView(viewSize, container);
    view->autorelease();
    return view;
}

void ScrollView::initScrollView(const Size& viewSize, Node* container)
{
    m_viewSize = viewSize;
    if (container == nullptr) {
        container = Node::create();
    }
    // The offset arithmetic takes the position to be the container's bottom-left corner, so the
    // anchor must be in force and at (0, 0).
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(Point(0, 0));
    container->setPosition(Point(0, 0));
    m_container = container;
    // This second reference keeps m_container valid until the destructor, even if the node is
    // removed from the tree.
    container->retain();
    addChild(container);
    // The base version is enough here: the override would write the same size back to the
    // container.
    Node::setContentSize(container->getContentSize());
}

ScrollView::ScrollView()
{
    Layer::setTouchEnabled(true);
    m_contentSize = Size();
}

ScrollView::~ScrollView()
{
    if (m_container != nullptr) {
        m_container->release();
    }
}

void ScrollView::registerTouchHandler()
{
    TouchDispatcher::shared().addHandler(this, getTouchPriority(), false);
    markTouchRegistered(true);
}

void ScrollView::setViewSize(const Size& size)
{
    m_viewSize = size;
    // There is no container before initScrollView has run; the view size is kept either way.
    if (m_container != nullptr) {
        m_container->setPosition(clampOffset(m_container->getPosition()));
    }
}

void ScrollView::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    if (m_container != nullptr) {
        // The container's size must change before the clamp, which reads its limits from it. With
        // a view 100 wide, shrinking content from 300 to 150 moves an offset of -200 to -50.
        m_container->setContentSize(size);
        m_container->setPosition(clampOffset(m_container->getPosition()));
    }
}

Point ScrollView::contentOffset() const { return m_container != nullptr ? m_container->getPosition() : Point(); }

Point ScrollView::minContainerOffset() const
{
    const Size content = m_container != nullptr ? m_container->getContentSize() : Size();
    return Point(std::min(0.0f, m_viewSize.width - content.width), std::min(0.0f, m_viewSize.height - content.height));
}

Point ScrollView::clampOffset(const Point& offset) const
{
    const Point lo = minContainerOffset();
    return Point(std::clamp(offset.x, lo.x, 0.0f), std::clamp(offset.y, lo.y, 0.0f));
}

// An immediate move reports even when the position stays the same. An animated one reports nothing
// until its first update, and restarts a running animation from the current position with the full
// duration.
void ScrollView::setContentOffset(const Point& offset, bool animated)
{
    if (m_container == nullptr) {
        return;
    }
    const Point target = clampOffset(offset);
    if (!animated) {
        m_animating = false;
        m_container->setPosition(target);
        didScroll();
        return;
    }
    m_animFrom = m_container->getPosition();
    m_animTo = target;
    m_animTime = 0;
    m_animating = true;
    scheduleUpdate();
}

void ScrollView::update(float dt)
{
    if (!m_animating) {
        unscheduleUpdate();
        return;
    }
    m_animTime += dt;
    // At 0.15 seconds in total, the first 0.06 cover 40 percent of the way. The cap at 1 keeps a
    // long frame from overshooting the target.
    const float t = std::min(1.0f, m_animTime / kAnimationSeconds);
    m_container->setPosition(m_animFrom + (m_animTo - m_animFrom) * t);
    if (t >= 1.0f) {
        m_animating = false;
        unscheduleUpdate();
    }
    // Called last so that a delegate may start another animation from the final step; unscheduling
    // after this call would cancel it.
    didScroll();
}

void ScrollView::didScroll()
{
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(this);
    }
}

bool ScrollView::clipWindow(Rect& local) const
{
    // The rectangle is filled in even when clipping is off; the result tells whether it applies.
    local = Rect(0, 0, m_viewSize.width, m_viewSize.height);
    return m_clipping;
}

bool ScrollView::touchBegan(Touch* touch)
{
    if (m_touchId >= 0 || !isTouchEnabled() || !isVisibleWithAncestors()) {
        return false;
    }
    const Point local = convertToNodeSpace(touch->getLocation());
    // Tested against the view rectangle, not the content, so content reaching outside the view
    // does not catch touches.
    if (!Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local)) {
        return false;
    }
    m_touchId = touch->getId();
    m_touchMoved = false;
    m_lastTouch = local;
    // A touch catches a running animation where it is; the next update unschedules it.
    m_animating = false;
    return true;
}

void ScrollView::touchMoved(Touch* touch)
{
    if (touch->getId() != m_touchId || m_container == nullptr) {
        return;
    }
    const Point local = convertToNodeSpace(touch->getLocation());
    Point delta = local - m_lastTouch;
    m_lastTouch = local;
    if (delta == Point(0, 0)) {
        return;
    }
    // Set before the direction filter, so a sideways move in a vertical view counts as a moved
    // touch although the content stays put.
    m_touchMoved = true;
    if (m_direction == ScrollDirection::Vertical) {
        delta.x = 0;
    } else if (m_direction == ScrollDirection::Horizontal) {
        delta.y = 0;
    }
    m_container->setPosition(clampOffset(m_container->getPosition() + delta));
    didScroll();
}

void ScrollView::touchEnded(Touch* touch)
{
    // Other touches ending must not release the one being dragged.
    if (touch->getId() == m_touchId) {
        m_touchId = -1;
    }
}

void ScrollView::touchCancelled(Touch* touch)
{
    if (touch->getId() == m_touchId) {
        m_touchId = -1;
    }
}

std::string ScrollView::debugDetails() const
{
    const Point o = contentOffset();
    return "offset=" + std::to_string(static_cast<int>(o.x)) + "," + std::to_string(static_cast<int>(o.y));
}

} // namespace engine
