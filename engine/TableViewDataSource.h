#pragma once

#include "engine/Geometry.h"

namespace engine {

class TableView;
class TableViewCell;

// What a table view shows: how many cells, the size every cell has, and the cell for an index (made
// new, or taken from TableView::dequeueCell and updated). The cell returned is added to the table.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned int numberOfCells(TableView* table) = 0;
    virtual Size cellSize(TableView* table) = 0;
    virtual TableViewCell* cellAtIndex(TableView* table, unsigned int index) = 0;
};

} // namespace engine
