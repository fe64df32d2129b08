#pragma once

#include <functional>
#include <vector>

#include "engine/Panel.h"

namespace engine {

// Listener of page turns: target->callback(sender).
using SEL_PageTurn = void (Ref::*)(Ref* sender);

// Horizontal pages (panels of the view's size) side by side, one shown at a time, clipped to the view.
// Dragging moves the pages with the touch; on release a page dragged more than half the view's width
// turns to its neighbour (when there is one), otherwise it goes back. Every settle takes kSettleSeconds
// and ends with the page-turn event. A child's touch that moves more than 5 points horizontally is
// taken over by the view.
class PageView : public Widget
{
public:
    static constexpr float kSettleSeconds = 0.2f;

    static PageView* create(const Size& size = Size());

    PageView();
    ~PageView() override;
    const char* kindName() const override { return "PageView"; }
    std::string debugDetails() const override;

    // Takes the page once; a page gets the view's size.
    void addPage(Panel* page);
    // Child panels become pages; other widgets are plain child widgets.
    void addChildWidget(Widget* child, int zOrder = 0, int tag = -1) override;
    const std::vector<Panel*>& pages() const { return m_pages; }
    Panel* page(int index) const;
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int currentPageIndex() const { return m_current; }

    // Settles on that page (ignored outside the page range), then fires the page-turn event.
    void scrollToPage(int index);
    bool isSettling() const { return m_settling; }
    // How far the pages are moved from the current page's rest position (negative: to the left).
    float dragOffset() const { return m_offset; }

    void addPageTurnListener(Ref* target, SEL_PageTurn callback);
    std::function<void(PageView* sender)> onPageTurned;

    void pressBegan(const Point& world) override;
    void pressMoved(const Point& world) override;
    void pressEnded(const Point& world) override;
    void pressCancelled(const Point& world) override;
    bool interceptsChildTouches() const override { return true; }
    bool shouldTakeOverTouch(const Point& startWorld, const Point& currentWorld) const override;

    void update(float dt) override;

protected:
    void sizeChanged() override;

private:
    void place();
    void settleAfterRelease();
    void firePageTurned();

    std::vector<Panel*> m_pages; // retained
    int m_current = 0;
    float m_offset = 0;
    float m_lastX = 0;
    bool m_settling = false;
    float m_settleFrom = 0;
    float m_settleTime = 0;
    Ref* m_listenerTarget = nullptr;
    SEL_PageTurn m_listener = nullptr;
};

} // namespace engine

#define pageturn_selector(SELECTOR) static_cast<::engine::SEL_PageTurn>(&SELECTOR)
