#pragma once

#include <map>
#include <vector>

#include "engine/ScrollView.h"

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A scroll view of equal cells in one column (vertical, index 0 at the top) or one row (horizontal,
// index 0 at the left). Cells are asked for only for the visible range, as it changes; cells that
// leave it go to a reuse queue (dequeueCell), keeping their children. A tap on a cell (a touch that
// began and ended on the table without moving) tells the delegate.
class TableView : public ScrollView
{
public:
    // Direction must be vertical or horizontal (both counts as vertical).
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);

    TableView();
    ~TableView() override;
    const char* kindName() const override { return "TableView"; }

    // Not retained.
    void setDataSource(TableViewDataSource* source) { m_source = source; }
    TableViewDataSource* dataSource() const { return m_source; }
    void setTableDelegate(TableViewDelegate* delegate);
    TableViewDelegate* tableDelegate() const { return m_tableDelegate; }

    // Asks the data source again: every shown cell goes to the reuse queue, the content size is
    // recomputed, the offset goes back to the first cell, and the visible cells are made.
    void reloadData();
    // A cell from the reuse queue (autoreleased), or null.
    TableViewCell* dequeueCell();
    // The shown cell of an index, or null when it is not in the visible range.
    TableViewCell* cellAtIndex(unsigned int index) const;
    // The shown cells by index.
    std::vector<TableViewCell*> shownCells() const;
    // The cell rectangle of an index in the container.
    Rect cellRect(unsigned int index) const;

    void touchEnded(Touch* touch) override;

protected:
    void didScroll() override;

private:
    void layoutCells();
    void recycle(TableViewCell* cell);

    TableViewDataSource* m_source = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    unsigned int m_count = 0;
    Size m_cellSize;
    std::map<unsigned int, TableViewCell*> m_shown; // held by the container
    std::vector<TableViewCell*> m_reuse; // retained
    bool m_laying = false;
};

} // namespace engine
