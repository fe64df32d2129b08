#pragma once

#include "engine/Geometry.h"

namespace engine {
class TableViewCell;
}
class TGridView;

// Supplies a grid's layout and its cells.
class TGridViewDataSource
{
public:
    virtual ~TGridViewDataSource() = default;
    virtual engine::Size cellSizeForGridView(TGridView* view) = 0;
    // A cell for the place; the grid anchors, positions and adds it. Null leaves the place empty.
    virtual engine::TableViewCell* gridCellAtIndex(TGridView* view, unsigned int row, unsigned int column) = 0;
    virtual unsigned int numberOfCellsInGridView(TGridView* view) = 0;
    virtual unsigned int numberOfColumnOfRowInGridView(TGridView* view) = 0;
    // In whole points.
    virtual int gapBetweenRowsInGridView(TGridView* view) = 0;
};
