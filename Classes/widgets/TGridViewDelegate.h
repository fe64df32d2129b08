#pragma once

#include "widgets/EListViewDelegate.h"

namespace engine {
class TableViewCell;
}
class TGridView;

// Hears taps on a grid's cells and its vertical offset, besides the scroll events of the list.
class TGridViewDelegate : public EListViewDelegate
{
public:
    ~TGridViewDelegate() override = default;
    void scrollViewDidScroll(EListView* view) override = 0;
    void scrollViewDidZoom(EListView* view) override = 0;
    virtual void gridCellTouched(TGridView* view, engine::TableViewCell* cell, unsigned int row, unsigned int column) = 0;
    virtual void gridViewContentOffset(TGridView* view, float offsetY) = 0;
};
