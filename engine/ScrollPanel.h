#pragma once

#include "engine/Panel.h"
#include "engine/WidgetDescription.h"

namespace engine {

// The scroll-view widget: a clipped window on an inner container that holds its child widgets. Dragging
// moves the container along the scroll direction within its bounds (the container never leaves a gap
// inside the view). A child's touch that moves more than 5 points along the scroll axis is taken over:
// the child hears cancelled and the view scrolls.
//
// Offsets: the container's position relative to the view's bottom-left corner, from (view - inner) to
// (0, 0) on each axis. A new view shows the top-left of its content. Changing the view's size keeps the
// content's top-left where it is, so a larger view reveals more content below and to the right.
class ScrollPanel : public Widget
{
public:
    static ScrollPanel* create(const Size& size = Size());

    ScrollPanel();
    ~ScrollPanel() override;
    const char* kindName() const override { return "ScrollView"; }
    std::string debugDetails() const override;

    void setDirection(ScrollDirection direction) { m_direction = direction; }
    ScrollDirection direction() const { return m_direction; }

    Panel* innerContainer() const { return m_container; }
    // At least the view's size on each axis.
    void setInnerSize(const Size& size);
    Size innerSize() const { return m_container->size(); }

    Point innerOffset() const { return m_offset; }
    // Clamped into the bounds; stops a running scroll.
    void setInnerOffset(const Point& offset);
    Point minOffset() const;

    // Scroll so that `percent` (0: left edge, 100: right edge) of the horizontal range is shown, over
    // `seconds` (linear), or at once.
    void scrollToPercentHorizontal(float percent, float seconds);
    void jumpToPercentHorizontal(float percent);
    // 0: top, 100: bottom.
    void scrollToPercentVertical(float percent, float seconds);
    void jumpToPercentVertical(float percent);
    bool isScrolling() const { return m_animating; }

    void pressBegan(const Point& world) override;
    void pressMoved(const Point& world) override;
    bool interceptsChildTouches() const override { return true; }
    bool shouldTakeOverTouch(const Point& startWorld, const Point& currentWorld) const override;

    void update(float dt) override;

protected:
    Node* childHost() const override { return m_container; }
    void sizeChanged() override;

private:
    Point clamp(const Point& offset) const;
    void place();
    void animateTo(const Point& target, float seconds);

    Panel* m_container;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    Point m_offset;
    Size m_lastSize;
    Point m_lastTouch;
    bool m_animating = false;
    Point m_animFrom;
    Point m_animTo;
    float m_animTime = 0;
    float m_animDuration = 0;
};

} // namespace engine
