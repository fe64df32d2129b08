/*
 * Feeds a grid view from a few plain settings, as its data source and delegate at once.
 * createGridView reads the layer, size, direction and position, so they must be set before it; the
 * grid then asks back for counts and cells until dropGridView cuts the links.
 */
#include "widgets/ScrollListBase.h"

#include <algorithm>

#include "engine/TableViewCell.h"
#include "widgets/TGridView.h"

using engine::Size;
using engine::TableViewCell;

ScrollListBase::~ScrollListBase()
{
    dropGridView();
}

void ScrollListBase::dropGridView()
{
    if (m_gridView == nullptr) {
        return;
    }
    // The grid may outlive this object in the tree: it must not call back into it.
    m_gridView->setDataSource(nullptr);
    m_gridView->setDelegate(nullptr);
    m_gridView->removeFromParent(true);
    // Gives back the reference createGridView took, which kept the grid alive through the removal
    // above.
    m_gridView->release();
    m_gridView = nullptr;
}

TGridView* ScrollListBase::createGridView()
{
    // A repeated call replaces the earlier grid; without a content layer none is left.
    dropGridView();
    if (m_contentLayer == nullptr) {
        return nullptr;
    }
    TGridView* grid = TGridView::create(this, m_listContentSize);
    grid->setDirection(m_direction);
    grid->setIgnoreAnchorPointForPosition(false);
    grid->setAnchorPoint(engine::Point(0, 0));
    grid->setPosition(m_leftDownPoint);
    grid->setDelegate(this);
    grid->setTouchPriority(kGridTouchPriority);
    grid->retain();
    m_gridView = grid;
    m_contentLayer->addChild(grid);
    return grid;
}

Size ScrollListBase::cellSizeForGridView(TGridView*)
{
    return m_itemSize;
}

TableViewCell* ScrollListBase::gridCellAtIndex(TGridView* view, unsigned int row, unsigned int column)
{
    TableViewCell* cell = view != nullptr ? view->dequeueCell() : nullptr;
    if (cell != nullptr) {
        // A reused cell still has the children of its former place, and the new content would be
        // added to them.
        cell->removeAllChildren(true);
    } else {
        cell = TableViewCell::create();
    }
    showCellCon(cell, row, column);
    return cell;
}

unsigned int ScrollListBase::numberOfCellsInGridView(TGridView*)
{
    // Converted to unsigned, a count of -1 would turn into a huge number; it becomes 0 instead.
    return unsigned(std::max(0, m_listItemNum));
}

unsigned int ScrollListBase::numberOfColumnOfRowInGridView(TGridView*)
{
    return unsigned(std::max(0, m_numOfColumOfRow));
}

int ScrollListBase::gapBetweenRowsInGridView(TGridView*)
{
    return 0;
}

void ScrollListBase::scrollViewDidScroll(EListView*) {}
void ScrollListBase::scrollViewDidZoom(EListView*) {}
void ScrollListBase::gridViewContentOffset(TGridView*, float) {}
void ScrollListBase::onListRootCallBack(EListView*) {}
