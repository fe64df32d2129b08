/*
 * Scrolls by keeping one offset and writing it to the inner container's position. Drags, jumps and
 * animation steps each clamp the offset and then call place. A resize of the view or the container
 * first measures how far the content's top lies above the view's top, then derives a new offset
 * that preserves this gap. Animation is driven by update, which unschedules itself once nothing is
 * running.
 */
#include "engine/ScrollPanel.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollPanel* ScrollPanel::create(const Size& size)
{
    ScrollPanel* view = new ScrollPanel();
    view->setSize(size);
    view->autorelease();
    return view;
}

ScrollPanel::ScrollPanel()
    : m_container(new Panel())
{
    m_anchor = Point(0, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    m_container->setContainerOwner(this);
    m_container->setName("innerContainer");
    addRenderer(m_container, 0);
    m_container->release(); // held as a renderer now
}

ScrollPanel::~ScrollPanel() = default;

// A view 100 high on a container 300 high gives -200. The cap at 0 covers a container smaller than
// the view, and keeps the lower bound at or below the upper one, as std::clamp in clamp requires.
Point ScrollPanel::minOffset() const
{
    const Size view = size();
    const Size inner = m_container->size();
    return Point(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Point ScrollPanel::clamp(const Point& offset) const
{
    const Point lo = minOffset();
    return Point(std::clamp(offset.x, lo.x, 0.0f), std::clamp(offset.y, lo.y, 0.0f));
}

void ScrollPanel::place()
{
    // Adding the local rectangle's corner makes offset (0, 0) line up both bottom-left corners
    // wherever that rectangle starts.
    const Rect r = localRect();
    m_container->setPosition(Point(r.minX() + m_offset.x, r.minY() + m_offset.y));
}

// With a view 100 high, a container 300 high and offset -200, the top gap is 0. Growing the
// container to 500 gives 100 - 500 + 0 = -400, which still shows the top.
void ScrollPanel::setInnerSize(const Size& size)
{
    const Size view = this->size();
    const Size old = m_container->size();
    const Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep the content's top where it was.
    const float topGap = old.height + m_offset.y - view.height;
    m_container->setSize(inner);
    m_offset = clamp(Point(m_offset.x, view.height - inner.height + topGap));
    place();
}

void ScrollPanel::sizeChanged()
{
    const Size view = size();
    const Size inner = m_container->size();
    // The gap needs the height from before the resize, and size() already returns the new one,
    // hence m_lastSize. View 100 to 150, container 300, offset -200: the gap is 0 and the new
    // offset is 150 - 300 = -150.
    const float topGap = inner.height + m_offset.y - m_lastSize.height;
    m_lastSize = view;
    // The container only grows here; shrinking the view again leaves it at the larger size.
    m_container->setSize(Size(std::max(inner.width, view.width), std::max(inner.height, view.height)));
    m_offset = clamp(Point(m_offset.x, view.height - m_container->size().height + topGap));
    place();
}

void ScrollPanel::setInnerOffset(const Point& offset)
{
    m_animating = false;
    m_offset = clamp(offset);
    place();
}

void ScrollPanel::animateTo(const Point& target, float seconds)
{
    const Point to = clamp(target);
    // Handling zero and negative times here also keeps update from dividing by a zero duration.
    if (seconds <= 0) {
        setInnerOffset(to);
        return;
    }
    m_animFrom = m_offset;
    m_animTo = to;
    m_animTime = 0;
    m_animDuration = seconds;
    m_animating = true;
    scheduleUpdate();
}

void ScrollPanel::scrollToPercentHorizontal(float percent, float seconds)
{
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // The other axis is targeted at its current offset, so starting a horizontal scroll replaces a
    // vertical one in progress and leaves it where it is, and the reverse.
    animateTo(Point(minOffset().x * p, m_offset.y), seconds);
}

void ScrollPanel::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0); }

void ScrollPanel::scrollToPercentVertical(float percent, float seconds)
{
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // Inverted because y offset 0 shows the bottom of the content. With a minimum of -200, 0
    // percent gives -200, 25 gives -150 and 100 gives 0.
    animateTo(Point(m_offset.x, minOffset().y * (1 - p)), seconds);
}

void ScrollPanel::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0); }

void ScrollPanel::update(float dt)
{
    // A press or setInnerOffset merely clears the flag; the update is unscheduled on the next
    // call.
    if (!m_animating) {
        unscheduleUpdate();
        return;
    }
    m_animTime += dt;
    const float t = std::min(1.0f, m_animTime / m_animDuration);
    // Clamped again because a resize during the animation can move the bounds.
    m_offset = clamp(m_animFrom + (m_animTo - m_animFrom) * t);
    place();
    if (t >= 1.0f) {
        m_animating = false;
        unscheduleUpdate();
    }
}

void ScrollPanel::pressBegan(const Point& world)
{
    m_animating = false;
    m_lastTouch = convertToNodeSpace(world);
    Widget::pressBegan(world);
}

void ScrollPanel::pressMoved(const Point& world)
{
    const Point local = convertToNodeSpace(world);
    Point delta = local - m_lastTouch;
    // Stored before the delta is filtered or clamped, so after dragging past an edge, turning back
    // moves the content at once.
    m_lastTouch = local;
    if (m_direction == ScrollDirection::Vertical) {
        delta.x = 0;
    } else if (m_direction == ScrollDirection::Horizontal) {
        delta.y = 0;
    }
    m_offset = clamp(m_offset + delta);
    place();
    Widget::pressMoved(world);
}

bool ScrollPanel::shouldTakeOverTouch(const Point& startWorld, const Point& currentWorld) const
{
    // Both points are converted first, so the distance is measured in the view's own units. A drag
    // of exactly kTakeOverDistance is not yet taken over.
    const Point d = convertToNodeSpace(currentWorld) - convertToNodeSpace(startWorld);
    switch (m_direction) {
    case ScrollDirection::Vertical:
        return std::fabs(d.y) > kTakeOverDistance;
    case ScrollDirection::Horizontal:
        return std::fabs(d.x) > kTakeOverDistance;
    case ScrollDirection::Both:
        return d.length() > kTakeOverDistance;
    }
    return false;
}

std::string ScrollPanel::debugDetails() const
{
    return Widget::debugDetails() + " offset=" + std::to_string(static_cast<int>(m_offset.x)) + ","
        + std::to_string(static_cast<int>(m_offset.y));
}

} // namespace engine
