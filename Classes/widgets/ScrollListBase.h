#pragma once

#include "engine/Geometry.h"

#include "widgets/EListView.h"
#include "widgets/EListViewRootDelegate.h"
#include "widgets/TGridViewDataSource.h"
#include "widgets/TGridViewDelegate.h"

namespace engine {
class Node;
class TableViewCell;
} // namespace engine
class TGridView;

// The mix-in of a list screen with one grid view: it answers the grid's questions from a few settings
// and asks the screen only to draw a cell (showCellCon) and to handle a tap (gridCellTouched). The
// screen sets the content layer, the left-down point, the list size, the item size, the columns per row
// and the item number, then calls createGridView(); after new data it sets the item number and reloads.
class ScrollListBase : public TGridViewDataSource, public TGridViewDelegate, public EListViewRootDelegate
{
public:
    static constexpr int kGridTouchPriority = -130;

    ScrollListBase() = default;
    ~ScrollListBase() override;
    ScrollListBase(const ScrollListBase&) = delete;
    ScrollListBase& operator=(const ScrollListBase&) = delete;

    // Replaces the grid view (if any) with a new one on the content layer; null without a content layer.
    TGridView* createGridView();
    TGridView* getGridView() const { return m_gridView; }

    engine::Size cellSizeForGridView(TGridView* view) override;
    // A recycled cell emptied of its children, or a new one, drawn by showCellCon.
    engine::TableViewCell* gridCellAtIndex(TGridView* view, unsigned int row, unsigned int column) override;
    unsigned int numberOfCellsInGridView(TGridView* view) override;
    unsigned int numberOfColumnOfRowInGridView(TGridView* view) override;
    int gapBetweenRowsInGridView(TGridView* view) override;

    virtual void showCellCon(engine::TableViewCell* cell, unsigned int row, unsigned int column) = 0;
    void gridCellTouched(TGridView* view, engine::TableViewCell* cell, unsigned int row, unsigned int column) override = 0;
    void scrollViewDidScroll(EListView* view) override;
    void scrollViewDidZoom(EListView* view) override;
    void gridViewContentOffset(TGridView* view, float offsetY) override;
    void onListRootCallBack(EListView* view) override;

    virtual const engine::Point& getLeftDownPoint() const { return m_leftDownPoint; }
    virtual void setLeftDownPoint(const engine::Point& point) { m_leftDownPoint = point; }
    virtual int getNumOfColumOfRow() const { return m_numOfColumOfRow; }
    virtual void setNumOfColumOfRow(int columns) { m_numOfColumOfRow = columns; }
    virtual const engine::Size& getListContentSize() const { return m_listContentSize; }
    virtual void setListContentSize(const engine::Size& size) { m_listContentSize = size; }
    virtual int getListItemNum() const { return m_listItemNum; }
    virtual void setListItemNum(int count) { m_listItemNum = count; }
    virtual const engine::Size& getItemSize() const { return m_itemSize; }
    virtual void setItemSize(const engine::Size& size) { m_itemSize = size; }
    virtual EListViewDirectionEx getDirection() const { return m_direction; }
    virtual void setDirection(EListViewDirectionEx direction) { m_direction = direction; }
    virtual engine::Node* getContentLayer() const { return m_contentLayer; }
    virtual void setContentLayer(engine::Node* layer) { m_contentLayer = layer; }

private:
    void dropGridView();

    engine::Point m_leftDownPoint;
    engine::Size m_listContentSize;
    engine::Size m_itemSize;
    int m_numOfColumOfRow = 0;
    int m_listItemNum = 0;
    EListViewDirectionEx m_direction = kEListViewDirectionVertical;
    TGridView* m_gridView = nullptr; // retained
    engine::Node* m_contentLayer = nullptr; // borrowed: the screen's own layer
};
