/*
 * Lays panels out in a row and slides them by one offset measured from the current page's rest
 * position. Dragging changes the offset, release picks a target page, scrollToPage re-expresses
 * the offset relative to that page, and update shrinks it to zero before the page-turn event
 * fires. place() turns the current index and the offset into positions, so it has to run after
 * either changes.
 */
#include "engine/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine {

PageView* PageView::create(const Size& size)
{
    PageView* view = new PageView();
    view->setSize(size);
    view->autorelease();
    return view;
}

PageView::PageView()
{
    m_anchor = Point(0, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

PageView::~PageView()
{
    for (Panel* p : m_pages) {
        p->release();
    }
}

void PageView::addPage(Panel* page)
{
    if (page == nullptr || std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end()) {
        return;
    }
    // This reference belongs to m_pages and is given back in the destructor or when place()
    // forgets the page.
    page->retain();
    m_pages.push_back(page);
    page->setSize(size());
    page->setAnchorPoint(Point(0, 0));
    // The base version is named explicitly because the override would send the panel back to
    // addPage, which would find it listed and return without attaching it. Attaching must precede
    // place(), which drops pages whose parent is not this view.
    Widget::addChildWidget(page, 0, page->getTag());
    place();
}

void PageView::addChildWidget(Widget* child, int zOrder, int tag)
{
    if (Panel* page = dynamic_cast<Panel*>(child)) {
        addPage(page);
        return;
    }
    Widget::addChildWidget(child, zOrder, tag);
}

Panel* PageView::page(int index) const
{
    return index >= 0 && index < pageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

void PageView::place()
{
    // Pages removed from the tree by other code are forgotten.
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if ((*it)->getParent() != this) {
            (*it)->releaseLater();
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
    // Without pages the upper bound is max(0, -1) = 0, so the index rests at 0.
    m_current = std::clamp(m_current, 0, std::max(0, pageCount() - 1));
    const Rect r = localRect();
    const float w = r.size.width;
    // With width 300, current page 1, offset -30 and a left edge of 0, pages 0, 1 and 2 land at
    // -330, -30 and 270.
    for (int i = 0; i < pageCount(); ++i) {
        m_pages[static_cast<size_t>(i)]->setPosition(
            Point(r.minX() + static_cast<float>(i - m_current) * w + m_offset, r.minY()));
    }
}

void PageView::sizeChanged()
{
    for (Panel* p : m_pages) {
        p->setSize(size());
    }
    place();
}

void PageView::scrollToPage(int index)
{
    if (index < 0 || index >= pageCount()) {
        return;
    }
    // Keep the pages where they are on screen while the current index changes.
    m_offset += static_cast<float>(index - m_current) * size().width;
    // At width 300, page 0 dragged by -200 and turning to page 1 gets offset -200 + 300 = 100,
    // which is where page 1 already stood.
    m_current = index;
    m_settleFrom = m_offset;
    m_settleTime = 0;
    m_settling = true;
    place();
    scheduleUpdate();
}

void PageView::update(float dt)
{
    if (!m_settling) {
        unscheduleUpdate();
        return;
    }
    m_settleTime += dt;
    const float t = std::min(1.0f, m_settleTime / kSettleSeconds);
    // The offset shrinks linearly: after a quarter of the settle time, three quarters of the
    // starting offset remain.
    m_offset = m_settleFrom * (1 - t);
    // The small tolerance absorbs rounding in the summed time steps, and the offset is then set to
    // exactly 0.
    if (t >= 1.0f - 1e-6f) {
        m_offset = 0;
        m_settling = false;
        unscheduleUpdate();
    }
    place();
    // The event comes after the final placement and with m_settling already false, so a listener
    // may start another scroll from inside it.
    if (!m_settling) {
        firePageTurned();
    }
}

void PageView::addPageTurnListener(Ref* target, SEL_PageTurn callback)
{
    m_listenerTarget = target;
    m_listener = callback;
}

void PageView::firePageTurned()
{
    // Holds the view through the callbacks, in case a listener gives up the last other reference
    // to it.
    retain();
    if (m_listenerTarget != nullptr && m_listener != nullptr) {
        (m_listenerTarget->*m_listener)(this);
    }
    if (onPageTurned) {
        // Calling a copy lets the handler replace or clear onPageTurned while it is running.
        auto handler = onPageTurned;
        handler(this);
    }
    releaseLater();
}

void PageView::pressBegan(const Point& world)
{
    // A touch halts the slide but keeps the offset, so dragging continues from where the pages
    // are; the next update unschedules itself.
    m_settling = false;
    m_lastX = convertToNodeSpace(world).x;
    Widget::pressBegan(world);
}

void PageView::pressMoved(const Point& world)
{
    const float x = convertToNodeSpace(world).x;
    m_offset += x - m_lastX;
    m_lastX = x;
    place();
    Widget::pressMoved(world);
}

void PageView::settleAfterRelease()
{
    const float half = size().width / 2;
    int target = m_current;
    // At width 300 an offset of -160 turns forward, while exactly -150 returns. On the first or
    // last page a missing neighbour leaves the target unchanged, so the page slides back.
    if (m_offset < -half && m_current + 1 < pageCount()) {
        target = m_current + 1;
    } else if (m_offset > half && m_current > 0) {
        target = m_current - 1;
    }
    // scrollToPage ignores index 0 when there are no pages, so the offset has to be cleared here.
    if (pageCount() == 0) {
        m_offset = 0;
        return;
    }
    scrollToPage(target);
}

void PageView::pressEnded(const Point& world)
{
    settleAfterRelease();
    Widget::pressEnded(world);
}

void PageView::pressCancelled(const Point& world)
{
    settleAfterRelease();
    Widget::pressCancelled(world);
}

bool PageView::shouldTakeOverTouch(const Point& startWorld, const Point& currentWorld) const
{
    return std::fabs(convertToNodeSpace(currentWorld).x - convertToNodeSpace(startWorld).x) > kTakeOverDistance;
}

std::string PageView::debugDetails() const
{
    return Widget::debugDetails() + " page=" + std::to_string(m_current) + "/" + std::to_string(pageCount());
}

} // namespace engine
