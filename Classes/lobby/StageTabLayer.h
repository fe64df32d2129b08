#pragma once

#include "engine/Layer.h"
#include "engine/WeakRef.h"
#include "widgets/EListView.h"
#include "widgets/EListViewDelegate.h"
#include "widgets/MenuToucheItemDelegate.h"

#include <cstddef>
#include <functional>

namespace engine {
class MenuItem;
class Node;
class Widget;
} // namespace engine
class MenuExt;

// What the stage dialog's two tabs have in common: the stage they show, and one horizontal list of
// cells side by side, rebuilt whole when new answers arrive. The buttons on the cells sit in menus
// that hand every touch on to the list as well, so a drag that starts on a button still scrolls.
class StageTabLayer : public engine::Layer, public EListViewDelegate, public MenuToucheItemDelegate
{
public:
    static constexpr int kListPriority = -132;
    static constexpr int kItemTag = 1000;
    static constexpr int kBusySeconds = 5;
    static constexpr float kViewWidth = 865;
    static constexpr float kItemSpacing = 1.09f;
    static const char* const kCellPicture;

    void exit() override;

    EListView* getListView() const { return m_pList.get(); }

    // EListViewDelegate: nothing to do.
    void scrollViewDidScroll(EListView*) override {}
    void scrollViewDidZoom(EListView*) override {}
    // MenuToucheItemDelegate: a touch on a cell's button also reaches the list.
    bool onToucheBegan(engine::Touch* touch, engine::MenuItem* item) override;
    void onTouchEnded(engine::Touch* touch, engine::MenuItem* item) override;
    void onTouchCancelled(engine::Touch* touch, engine::MenuItem* item) override;
    void onTouchMoved(engine::Touch* touch, engine::MenuItem* item) override;

protected:
    // Makes the cell of one index.
    using CellMaker = std::function<engine::Node*(size_t index)>;

    StageTabLayer() = default;
    bool init(int stageId);

    // One cell: the size of the cell picture, 180 x 280 without it.
    static engine::Size cellSize();
    // Where a widget of a detached layout lies in the space of the node holding the layout.
    static engine::Point placeIn(engine::Node* holder, const engine::Widget* widget);

    // Ends the lists' running pull loads, drops the shown list and makes a new one, `height` high, of
    // `count` cells made by makeCell, kItemSpacing cell widths apart; its content is as wide as the
    // cells. The tab finishes the list's set-up and hands it to showList.
    EListView* newList(size_t count, float height, const CellMaker& makeCell);
    // Shows a list made by newList and ends the busy indicator.
    void showList(EListView* list);
    // Puts `item` on `cell` in a menu of its own, at `priority`, whose touches reach the list too.
    void addCellMenu(engine::Node* cell, engine::MenuItem* item, int priority, int z);

    int m_stageId = 1;
    engine::WeakRef<EListView> m_pList;
};
