#pragma once

#include "engine/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

// Hears taps on a table's cells, besides its scrolling.
class TableViewDelegate : public ScrollViewDelegate
{
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

} // namespace engine
