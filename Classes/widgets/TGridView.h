#pragma once

#include <set>
#include <vector>

#include "engine/Geometry.h"

#include "widgets/EListView.h"
#include "widgets/TGridViewDataSource.h"
#include "widgets/TGridViewDelegate.h"

namespace engine {
class TableViewCell;
}

enum kTGridViewVerticalFillOrder {
    kTGridViewFillTopDown = 0,
    kTGridViewFillBottomUp = 1,
};

// Rows of equal cells on a scroll list that keeps only the cells in sight: cells that leave the view
// are recycled (dequeueCell() hands them out again) and the data source is asked for the cells that
// come into sight. Vertical grids lay rows out from the top by default; the columns share the view's
// width with equal spacing. A tap that never moved, strictly inside a cell in sight, is reported to the
// delegate.
class TGridView : public EListView, public EListViewDelegate
{
public:
    static TGridView* create(TGridViewDataSource* dataSource, const engine::Size& size);
    static TGridView* create(TGridViewDataSource* dataSource, const engine::Size& size, engine::Node* container);

    TGridView();
    ~TGridView() override;
    const char* kindName() const override { return "TGridView"; }
    bool initWithDataSource(TGridViewDataSource* dataSource, const engine::Size& size, engine::Node* container);

    TGridViewDataSource* getDataSource() const { return m_dataSource; }
    void setDataSource(TGridViewDataSource* dataSource) { m_dataSource = dataSource; }
    TGridViewDelegate* getDelegate() const { return m_gridDelegate; }
    void setDelegate(TGridViewDelegate* delegate) { m_gridDelegate = delegate; }

    void reloadData();
    // The oldest free cell, taken off the free list (autoreleased), or null.
    engine::TableViewCell* dequeueCell();
    engine::TableViewCell* cellAtIndex(unsigned int row, unsigned int column) const;
    void updateCellAtIndex(unsigned int row, unsigned int column);
    void updateCellAtIndex(unsigned int index);
    void insertCellAtIndex(unsigned int row, unsigned int column);
    void removeCellAtIndex(unsigned int row, unsigned int column);

    void setVerticalFillOrder(kTGridViewVerticalFillOrder order);
    kTGridViewVerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    // Row and column of an index (both 0 without columns), and back.
    void convertIndexToRowColumn(unsigned int index, unsigned int& row, unsigned int& column) const;
    unsigned int convertRowColumnToIndex(unsigned int row, unsigned int column) const;

    // The layout: where the cell of an index lies in the container, and the index under a container point.
    engine::Point positionOfIndex(unsigned int index) const;
    unsigned int indexFromOffset(const engine::Point& point) const;
    size_t usedCellCount() const { return m_usedCells.size(); }
    size_t freeCellCount() const { return m_freeCells.size(); }

    // EListViewDelegate: the grid hears its own scrolling.
    void scrollViewDidScroll(EListView* view) override;
    void scrollViewDidZoom(EListView* view) override;

    void touchEnded(engine::Touch* touch) override;
    // Lays the grid out again for the new direction.
    void setDirection(EListViewDirectionEx direction) override;

private:
    void updateContentSize();
    unsigned int cellCount() const;
    unsigned int columnCount() const;
    engine::Size cellSize() const;
    float rowGap() const;
    void recycleCell(engine::TableViewCell* cell);
    void placeCell(engine::TableViewCell* cell, unsigned int index);
    void fetchCell(unsigned int index);
    void clearCells();

    std::set<unsigned int> m_usedIndices;
    std::vector<engine::TableViewCell*> m_usedCells; // retained, sorted by index
    std::vector<engine::TableViewCell*> m_freeCells; // retained, oldest first
    TGridViewDataSource* m_dataSource = nullptr;
    TGridViewDelegate* m_gridDelegate = nullptr;
    int m_lastDirection = -1;
    bool m_keepOffset = false;
    engine::Point m_keptOffset;
    float m_keptContainerHeight = 0;
    kTGridViewVerticalFillOrder m_fillOrder = kTGridViewFillTopDown;
};
