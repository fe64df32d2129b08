/*
 * Shows a long list with few cells by keeping only those in view under the container. reloadData
 * caches the count and cell size and resets the offset; it and didScroll call layoutCells, which
 * recycles cells that left the range and asks the data source for the missing ones. m_shown
 * borrows pointers the container holds, while m_reuse owns a reference to each queued cell, taken
 * in recycle and given up in dequeueCell or the destructor.
 */
#include "engine/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/TableViewCell.h"
#include "engine/TableViewDataSource.h"
#include "engine/TableViewDelegate.h"
#include "engine/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    TableView* table = new TableView();
    table->initScrollView(viewSize, nullptr);
    table->setDirection(ScrollDirection::Vertical);
    table->m_source = dataSource;
    table->reloadData();
    table->autorelease();
    return table;
}

TableView::TableView() = default;

TableView::~TableView()
{
    for (TableViewCell* cell : m_reuse) {
        cell->release();
    }
}

void TableView::setTableDelegate(TableViewDelegate* delegate)
{
    m_tableDelegate = delegate;
    setDelegate(delegate);
}

namespace {
bool isHorizontal(ScrollDirection d) { return d == ScrollDirection::Horizontal; }
} // namespace

Rect TableView::cellRect(unsigned int index) const
{
    const float i = static_cast<float>(index);
    if (isHorizontal(direction())) {
        return Rect(i * m_cellSize.width, 0, m_cellSize.width, m_cellSize.height);
    }
    // Index 0 at the top of the container, which is at least as tall as the view.
    const float top = container()->getContentSize().height;
    // With 10 cells of height 50 in a view of 120 the container is 500 tall, so index 0 starts at
    // 450 and index 9 at 0.
    return Rect(0, top - (i + 1) * m_cellSize.height, m_cellSize.width, m_cellSize.height);
}

void TableView::recycle(TableViewCell* cell)
{
    // The queue's reference comes first, as removal from the parent may drop the last other one.
    cell->retain();
    m_reuse.push_back(cell);
    cell->reset();
    if (cell->getParent() != nullptr) {
        cell->removeFromParent(true);
    }
}

void TableView::reloadData()
{
    for (auto& entry : m_shown) {
        recycle(entry.second);
    }
    m_shown.clear();
    m_count = m_source != nullptr ? m_source->numberOfCells(this) : 0;
    m_cellSize = m_source != nullptr ? m_source->cellSize(this) : Size();
    const float n = static_cast<float>(m_count);
    if (isHorizontal(direction())) {
        setContentSize(Size(n * m_cellSize.width, m_cellSize.height));
        setContentOffset(Point(0, 0));
    } else {
        // Two cells of 50 in a view of 120 give a height of 120, so index 0 spans 70 to 120 and
        // touches the top.
        setContentSize(Size(m_cellSize.width, std::max(n * m_cellSize.height, viewSize().height)));
        setContentOffset(minContainerOffset()); // the first cell at the top
    }
    layoutCells();
}

TableViewCell* TableView::dequeueCell()
{
    if (m_reuse.empty()) {
        return nullptr;
    }
    TableViewCell* cell = m_reuse.front();
    m_reuse.erase(m_reuse.begin());
    // Hands the queue's reference to the autorelease pool; the caller must add or retain the cell
    // to keep it.
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned int index) const
{
    auto it = m_shown.find(index);
    return it == m_shown.end() ? nullptr : it->second;
}

std::vector<TableViewCell*> TableView::shownCells() const
{
    std::vector<TableViewCell*> cells;
    for (const auto& entry : m_shown) {
        cells.push_back(entry.second);
    }
    return cells;
}

void TableView::layoutCells()
{
    // m_laying stops a nested pass when the data source causes a scroll while cells are being
    // made.
    if (m_laying || m_source == nullptr || container() == nullptr) {
        return;
    }
    m_laying = true;
    unsigned int first = 0;
    unsigned int last = 0; // one past
    if (m_count > 0 && m_cellSize.width > 0 && m_cellSize.height > 0) {
        const Point offset = contentOffset();
        float lo, hi, extent;
        if (isHorizontal(direction())) {
            lo = -offset.x;
            hi = lo + viewSize().width;
            extent = m_cellSize.width;
            first = static_cast<unsigned int>(std::max(0.0f, std::floor(lo / extent)));
            last = static_cast<unsigned int>(std::max(0.0f, std::ceil(hi / extent)));
        } else {
            // Index 0 at the top: measure from the container's top down.
            const float top = container()->getContentSize().height;
            // Height 500, view 120 and offset -200 give lo 180 and hi 300; with cells of 50 that
            // is first 3 and last 6, so cells 3 to 5.
            lo = top - (-offset.y + viewSize().height);
            hi = top - (-offset.y);
            extent = m_cellSize.height;
            first = static_cast<unsigned int>(std::max(0.0f, std::floor(lo / extent)));
            last = static_cast<unsigned int>(std::max(0.0f, std::ceil(hi / extent)));
        }
        // Past the end both become m_count, an empty range.
        last = std::min(last, m_count);
        first = std::min(first, last);
    }
    // Recycling comes before making, so a cell that just left can be dequeued in the same pass.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (it->first < first || it->first >= last) {
            recycle(it->second);
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
    for (unsigned int i = first; i < last; ++i) {
        if (m_shown.count(i) != 0) {
            continue;
        }
        TableViewCell* cell = m_source->cellAtIndex(this, i);
        // An index without a cell stays out of m_shown and is asked for again on the next pass.
        if (cell == nullptr) {
            continue;
        }
        cell->setIdx(i);
        cell->setAnchorPoint(Point(0, 0));
        cell->setPosition(cellRect(i).origin);
        if (cell->getParent() != container()) {
            if (cell->getParent() != nullptr) {
                cell->removeFromParent(false);
            }
            container()->addChild(cell);
        }
        m_shown[i] = cell;
    }
    m_laying = false;
}

void TableView::didScroll()
{
    layoutCells();
    ScrollView::didScroll();
}

void TableView::touchEnded(Touch* touch)
{
    // Read before the base class ends the touch and its state can change.
    const bool tap = isDragging() && !isTouchMoved();
    ScrollView::touchEnded(touch);
    if (!tap || m_tableDelegate == nullptr || !isVisibleWithAncestors()) {
        return;
    }
    const Point inContainer = container()->convertToNodeSpace(touch->getLocation());
    for (const auto& entry : m_shown) {
        if (cellRect(entry.first).containsPoint(inContainer)) {
            TableViewCell* cell = entry.second;
            // Kept alive in case the delegate reloads the table. Returning straight after also
            // matters, since a reload changes the map being walked.
            cell->retain();
            m_tableDelegate->tableCellTouched(this, cell);
            cell->releaseLater();
            return;
        }
    }
}

} // namespace engine
