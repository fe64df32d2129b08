/*
 * Shows a data source's cells in a scrolling container and keeps only a window of them placed.
 * Scroll events reach scrollViewDidScroll(), which turns the offset into a first and a last index,
 * recycles the used cells outside that range and fetches those not yet placed. In a vertical grid
 * positionOfIndex() and indexFromOffset() share one row step, so they must change together. A cell
 * sits in the used list or the free list, and m_usedIndices lets a placed index be found without a
 * scan. The data source is asked for counts and sizes at each use, so new data calls for
 * reloadData().
 */
#include "widgets/TGridView.h"

#include <algorithm>
#include <cmath>

#include "engine/Make.h"
#include "engine/TableViewCell.h"
#include "engine/Touch.h"

using engine::Point;
using engine::Size;
using engine::TableViewCell;

TGridView* TGridView::create(TGridViewDataSource* dataSource, const Size& size)
{
    return create(dataSource, size, nullptr);
}

TGridView* TGridView::create(TGridViewDataSource* dataSource, const Size& size, engine::Node* container)
{
    return engine::makeWith<TGridView>(&TGridView::initWithDataSource, dataSource, size, container);
}

TGridView::TGridView() = default;

// Each list owns one reference per cell, and recycling moves a cell between the lists, so one
// release per entry balances the retain in placeCell().
TGridView::~TGridView()
{
    for (TableViewCell* cell : m_usedCells) {
        cell->release();
    }
    for (TableViewCell* cell : m_freeCells) {
        cell->release();
    }
}

bool TGridView::initWithDataSource(TGridViewDataSource* dataSource, const Size& size, engine::Node* container)
{
    initWithViewSize(size, container);
    // The data source is not stored yet, so setDirection() does not start a layout here;
    // updateContentSize() does it below, once everything is set.
    setDirection(kEListViewDirectionVertical);
    m_fillOrder = kTGridViewFillTopDown;
    m_gridDelegate = nullptr;
    // Qualified because TGridView::setDelegate() hides the base method and takes the tap delegate
    // instead. The grid must be the list's own delegate to hear its scrolling.
    EListView::setDelegate(this);
    m_dataSource = dataSource;
    updateContentSize();
    return true;
}

// Gives 0 whenever a layout is impossible, not only when the source is empty. Callers rely on
// this: a count above 0 means there is a data source, at least one column and a cell size above 0,
// so indexFromOffset() can divide by them.
unsigned int TGridView::cellCount() const
{
    auto* self = const_cast<TGridView*>(this);
    // Without columns or with empty cells nothing can be laid out.
    if (m_dataSource == nullptr || columnCount() == 0) {
        return 0;
    }
    const Size size = cellSize();
    if (size.width <= 0 || size.height <= 0) {
        return 0;
    }
    return m_dataSource->numberOfCellsInGridView(self);
}

unsigned int TGridView::columnCount() const
{
    return m_dataSource != nullptr ? m_dataSource->numberOfColumnOfRowInGridView(const_cast<TGridView*>(this)) : 0;
}

Size TGridView::cellSize() const
{
    return m_dataSource != nullptr ? m_dataSource->cellSizeForGridView(const_cast<TGridView*>(this)) : Size();
}

float TGridView::rowGap() const
{
    const int gap = m_dataSource != nullptr ? m_dataSource->gapBetweenRowsInGridView(const_cast<TGridView*>(this)) : 0;
    // A negative gap counts as 0, so rows never overlap.
    return float(std::max(0, gap));
}

void TGridView::convertIndexToRowColumn(unsigned int index, unsigned int& row, unsigned int& column) const
{
    const unsigned int columns = columnCount();
    row = columns == 0 ? 0 : index / columns;
    column = columns == 0 ? 0 : index % columns;
}

unsigned int TGridView::convertRowColumnToIndex(unsigned int row, unsigned int column) const
{
    return row * columnCount() + column;
}

// Gives the lower left corner of the cell. Vertical example: view width 640, 3 columns of 200 by
// 100, gap 10, container height 340. The spare 40 points make 4 spacings of 10. Index 4 is row 1,
// column 1, so x = 200 + 2 * 10 = 220, and its top lies 100 + 2 * 10 = 120 below the container's
// top, which gives y = 340 - 120 - 100 = 120.
Point TGridView::positionOfIndex(unsigned int index) const
{
    const Size size = cellSize();
    unsigned int row = 0;
    unsigned int column = 0;
    convertIndexToRowColumn(index, row, column);
    const float contentWidth = getContainer()->getContentSize().width;
    if (getDirection() == kEListViewDirectionHorizontal) {
        return Point(contentWidth - float(column) * size.width - size.width, 0);
    }
    const unsigned int columns = std::max(1u, columnCount());
    const float spacing = std::trunc((getViewSize().width - float(columns) * size.width) / float(columns + 1));
    const float gap = rowGap();
    const float x = float(column) * size.width + spacing * float(column + 1);
    float y = float(row) * size.height + gap * float(row + 1);
    if (m_fillOrder == kTGridViewFillTopDown) {
        y = getContainer()->getContentSize().height - y - size.height;
    }
    return Point(x, y);
}

// The result is clamped to a valid index, so it does not prove that the point lies on a cell;
// touchEnded() checks that itself. With top-down filling the point must be given one cell height
// lower than the place meant, because the height is taken off again in the flip.
unsigned int TGridView::indexFromOffset(const Point& point) const
{
    const unsigned int count = cellCount();
    if (count == 0) {
        return 0;
    }
    const Size size = cellSize();
    long index = 0;
    if (getDirection() == kEListViewDirectionHorizontal) {
        index = long(std::trunc(point.x / size.width));
    } else {
        const unsigned int columns = columnCount();
        float y = point.y;
        if (m_fillOrder == kTGridViewFillTopDown) {
            y = getContainer()->getContentSize().height - y - size.height;
        }
        // Rows repeat every cell height plus the gap, so a gap does not shift later rows' indices.
        const long row = long(std::floor(std::max(0.0f, y) / (size.height + rowGap())));
        // Each column owns an equal share of the view's width, its spacing included. A point left
        // of the view counts as the first column and one at or past the right edge as the last.
        const long column = long(std::trunc(point.x / (getViewSize().width / float(columns))));
        index = long(columns) * row + std::max(0L, std::min(column, long(columns) - 1));
    }
    return unsigned(std::max(0L, std::min(index, long(count) - 1)));
}

void TGridView::updateContentSize()
{
    const unsigned int count = cellCount();
    const Size cell = cellSize();
    const Size view = getViewSize();
    Size content;
    if (getDirection() == kEListViewDirectionHorizontal) {
        content = Size(float(columnCount()) * cell.width, 0);
    } else {
        const unsigned int columns = columnCount();
        // Rounds up so that a part-filled row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3
        // rows. There is a gap above, below and between the rows, hence rows + 1 gaps.
        const unsigned int rows = columns == 0 ? 0 : (count + columns - 1) / columns;
        content = Size(view.width, float(rows) * cell.height + rowGap() * float(rows + 1));
    }
    content.height = std::max(content.height, view.height);
    EListView::setContentSize(content);

    // m_lastDirection starts at -1, so the first layout also sets a starting offset; later ones do
    // so only after a change of direction.
    if (int(getDirection()) != m_lastDirection) {
        if (getDirection() == kEListViewDirectionHorizontal) {
            setContentOffset(Point(0, 0));
        } else {
            setContentOffset(Point(0, minContainerOffset().y));
        }
        m_lastDirection = int(getDirection());
    }
    if (m_keepOffset) {
        if (getDirection() == kEListViewDirectionHorizontal) {
            setContentOffset(m_keptOffset);
        } else {
            // Keeps the distance from the top of the content, as the offset counts from the
            // bottom. If the height grows from 1000 to 1200 at offset -400, the new offset is -400
            // - 200 = -600, and offset plus height stays 600.
            setContentOffset(Point(0, m_keptOffset.y - (content.height - m_keptContainerHeight)));
        }
    }
}

void TGridView::clearCells()
{
    while (!m_usedCells.empty()) {
        recycleCell(m_usedCells.front());
    }
    m_usedIndices.clear();
}

void TGridView::reloadData()
{
    // All cells go to the free list first, so the scroll pass below asks for each one in sight
    // again and the data source can reuse them.
    clearCells();
    // Offset and height must be read before updateContentSize() changes the height they are
    // compared with.
    m_keptOffset = getContentOffset();
    m_keptContainerHeight = getContainer()->getContentSize().height;
    m_keepOffset = true;
    updateContentSize();
    if (cellCount() > 0) {
        scrollViewDidScroll(this);
    }
}

TableViewCell* TGridView::dequeueCell()
{
    if (m_freeCells.empty()) {
        return nullptr;
    }
    TableViewCell* cell = m_freeCells.front();
    m_freeCells.erase(m_freeCells.begin());
    // Passes the list's reference to the autorelease pool, so a caller that neither places nor
    // retains the cell loses it.
    cell->autorelease();
    return cell;
}

TableViewCell* TGridView::cellAtIndex(unsigned int row, unsigned int column) const
{
    const unsigned int index = convertRowColumnToIndex(row, column);
    if (m_usedIndices.count(index) == 0) {
        return nullptr;
    }
    for (TableViewCell* cell : m_usedCells) {
        if (cell->getIdx() == index) {
            return cell;
        }
    }
    return nullptr;
}

void TGridView::recycleCell(TableViewCell* cell)
{
    auto at = std::find(m_usedCells.begin(), m_usedCells.end(), cell);
    if (at == m_usedCells.end()) {
        return;
    }
    m_usedCells.erase(at); // its reference moves to the free list
    m_freeCells.push_back(cell);
    // The index is taken before reset(), while the cell still carries the one it was placed under.
    m_usedIndices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() != nullptr) {
        cell->removeFromParent(true);
    }
}

void TGridView::placeCell(TableViewCell* cell, unsigned int index)
{
    cell->setIgnoreAnchorPointForPosition(false);
    // With the anchor at the lower left corner, the cell's position is that corner, which the hit
    // test in touchEnded() depends on.
    cell->setAnchorPoint(Point(0, 0));
    cell->setIdx(index);
    cell->setPosition(positionOfIndex(index));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent() != nullptr) {
            cell->removeFromParent(false);
        }
        getContainer()->addChild(cell);
    }
    if (std::find(m_usedCells.begin(), m_usedCells.end(), cell) == m_usedCells.end()) {
        cell->retain();
        // Keeps the list sorted by index; scrollViewDidScroll() trims it from both ends and relies
        // on that order.
        auto at = std::lower_bound(m_usedCells.begin(), m_usedCells.end(), index,
            [](const TableViewCell* c, unsigned int i) { return c->getIdx() < i; });
        m_usedCells.insert(at, cell);
    } else {
        std::sort(m_usedCells.begin(), m_usedCells.end(),
            [](const TableViewCell* a, const TableViewCell* b) { return a->getIdx() < b->getIdx(); });
    }
    m_usedIndices.insert(index);
}

// Callers have checked the index against cellCount(), which is 0 without a data source, so
// m_dataSource is set here. When the source returns null the index stays unmarked, and the next
// scroll event in range asks for it again.
void TGridView::fetchCell(unsigned int index)
{
    unsigned int row = 0;
    unsigned int column = 0;
    convertIndexToRowColumn(index, row, column);
    TableViewCell* cell = m_dataSource->gridCellAtIndex(this, row, column);
    if (cell != nullptr) {
        placeCell(cell, index);
    }
}

void TGridView::updateCellAtIndex(unsigned int row, unsigned int column)
{
    updateCellAtIndex(convertRowColumnToIndex(row, column));
}

void TGridView::updateCellAtIndex(unsigned int index)
{
    if (index >= cellCount()) {
        return;
    }
    unsigned int row = 0;
    unsigned int column = 0;
    convertIndexToRowColumn(index, row, column);
    if (TableViewCell* old = cellAtIndex(row, column)) {
        // Recycled before the fetch, so the data source already finds a free cell to reuse.
        recycleCell(old);
    }
    fetchCell(index);
}

void TGridView::insertCellAtIndex(unsigned int row, unsigned int column)
{
    const unsigned int index = convertRowColumnToIndex(row, column);
    // The data source must count the new cell beforehand: with 5 cells, an insert at index 5 works
    // only once it reports 6.
    if (index >= cellCount()) {
        return;
    }
    // From the highest, so that no two cells share an index on the way.
    for (auto it = m_usedCells.rbegin(); it != m_usedCells.rend(); ++it) {
        TableViewCell* cell = *it;
        if (cell->getIdx() >= index) {
            m_usedIndices.erase(cell->getIdx());
            cell->setIdx(cell->getIdx() + 1);
            m_usedIndices.insert(cell->getIdx());
        }
    }
    // The new cell first: the offset update below refills every empty place in sight.
    fetchCell(index);
    updateContentSize();
    // Every cell is placed anew, not just the shifted ones, because top-down positions are
    // measured from a container height that may have changed.
    for (TableViewCell* cell : m_usedCells) {
        cell->setPosition(positionOfIndex(cell->getIdx()));
    }
}

void TGridView::removeCellAtIndex(unsigned int row, unsigned int column)
{
    const unsigned int index = convertRowColumnToIndex(row, column);
    TableViewCell* cell = cellAtIndex(row, column);
    if (index >= cellCount() || cell == nullptr) {
        return;
    }
    recycleCell(cell);
    // Runs upwards from the hole just freed: after removing 3, cell 4 becomes 3 and then 5 becomes
    // 4. In the other order, erasing 4 would drop the mark just set for the old 5.
    for (TableViewCell* later : m_usedCells) {
        if (later->getIdx() > index) {
            m_usedIndices.erase(later->getIdx());
            later->setIdx(later->getIdx() - 1);
            m_usedIndices.insert(later->getIdx());
            later->setPosition(positionOfIndex(later->getIdx()));
        }
    }
}

void TGridView::setVerticalFillOrder(kTGridViewVerticalFillOrder order)
{
    if (order == m_fillOrder) {
        return;
    }
    m_fillOrder = order;
    if (!m_usedCells.empty()) {
        reloadData();
    }
}

void TGridView::setDirection(EListViewDirectionEx direction)
{
    const bool changed = direction != getDirection();
    EListView::setDirection(direction);
    if (changed && m_dataSource != nullptr) {
        updateContentSize();
        scrollViewDidScroll(this);
    }
}

void TGridView::scrollViewDidZoom(EListView*) {}

void TGridView::scrollViewDidScroll(EListView*)
{
    engine::Node* container = getContainer();
    const float height = container->getContentSize().height;
    if (height != 0 && container->getPositionY() == getViewSize().height) {
        container->setPositionY(container->getPositionY() - height);
    }
    // Reported before the count is checked, so the delegate hears the offset of an empty grid too.
    if (m_gridDelegate != nullptr) {
        m_gridDelegate->gridViewContentOffset(this, getContentOffset().y);
    }
    const unsigned int count = cellCount();
    if (count == 0) {
        return;
    }
    const float scaleX = container->getScaleX() != 0 ? container->getScaleX() : 1;
    const float scaleY = container->getScaleY() != 0 ? container->getScaleY() : 1;
    const float cellHeight = cellSize().height;
    Point corner = getContentOffset() * -1.0f;
    if (m_fillOrder == kTGridViewFillTopDown) {
        // Start at the view's upper edge, lowered by a cell height as indexFromOffset() expects.
        // With content height 340, view height 200, offset -140 and cells 100 high, y is 140 + 200
        // - 100 = 240, which flips to 0, so row 0. The far corner gives 40, flips to 200 and, with
        // a row step of 110, is row 1.
        corner.y += getViewSize().height / scaleY - cellHeight;
    }
    unsigned int start = indexFromOffset(corner);
    if (m_fillOrder == kTGridViewFillTopDown) {
        corner.y -= getViewSize().height / scaleY;
    } else {
        corner.y += getViewSize().height / scaleY;
    }
    corner.x += getViewSize().width / scaleX;
    unsigned int end = indexFromOffset(corner);
    if (start > end) {
        std::swap(start, end);
    }
    // Cells out of range are recycled before any are fetched, so the data source can reuse them
    // for the places coming into sight.
    while (!m_usedCells.empty() && m_usedCells.front()->getIdx() < start) {
        recycleCell(m_usedCells.front());
    }
    while (!m_usedCells.empty() && m_usedCells.back()->getIdx() > end) {
        recycleCell(m_usedCells.back());
    }
    for (unsigned int index = start; index <= end; ++index) {
        if (m_usedIndices.count(index) == 0) {
            fetchCell(index);
        }
    }
}

void TGridView::touchEnded(engine::Touch* touch)
{
    if (isTracked(touch) && trackedTouchCount() == 1 && !isTouchMoved() && cellCount() > 0) {
        Point point = getContainer()->convertTouchToNodeSpace(touch);
        Point probe = point;
        if (m_fillOrder == kTGridViewFillTopDown) {
            // Undoes the cell height that indexFromOffset() takes off, so the row is found from
            // the touched point's own distance to the top.
            probe.y -= cellSize().height;
        }
        unsigned int row = 0;
        unsigned int column = 0;
        convertIndexToRowColumn(indexFromOffset(probe), row, column);
        TableViewCell* cell = cellAtIndex(row, column);
        if (cell != nullptr) {
            const Size size = cellSize();
            const Point at = cell->getPosition();
            // A tap in a gap still maps to a nearby cell. With the cell at y 120 to 220 in a
            // container 340 high and a step of 110, a tap at 225 is 115 from the top and gives row
            // 1, but it fails here.
            const bool inside = point.x > at.x && point.x < at.x + size.width && point.y > at.y
                && point.y < at.y + size.height;
            if (inside && m_gridDelegate != nullptr) {
                m_gridDelegate->gridCellTouched(this, cell, row, column);
            }
        }
    }
    // The list handles the end of the touch last, after the tap test has read its tracking state.
    EListView::touchEnded(touch);
}
