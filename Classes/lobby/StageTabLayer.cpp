/*
 * Builds and replaces the tab's horizontal list of cells and passes touches on cell buttons to it.
 * A tab calls newList, finishes the set-up and gives the result to showList, which adds it as a
 * child and remembers it in m_pList. That reference is weak, so each use looks the list up again
 * and copes with its absence. addCellMenu makes this layer the delegate of a button's menu, which
 * is how the touches get here.
 */
#include "lobby/StageTabLayer.h"

#include "data/Notifications.h"
#include "engine/NotificationCenter.h"
#include "engine/Touch.h"
#include "engine/Widget.h"
#include "framework/ViewManager.h"
#include "widgets/MenuExt.h"

const char* const StageTabLayer::kCellPicture = "ui/hall_huadong01.png";

bool StageTabLayer::init(int stageId)
{
    m_stageId = stageId;
    return true;
}

void StageTabLayer::exit()
{
    // Covers observers that a derived tab registered on this object as well, whatever their names.
    engine::NotificationCenter::shared().removeAllObservers(this);
    engine::Layer::exit();
}

engine::Size StageTabLayer::cellSize()
{
    engine::Size size;
    if (!engine::Widget::pictureSize(kCellPicture, size)) {
        size = engine::Size(180, 280);
    }
    return size;
}

engine::Point StageTabLayer::placeIn(engine::Node* holder, const engine::Widget* widget)
{
    // The detour through world coordinates makes the result independent of how deeply the widget
    // is nested in its layout.
    return holder->convertToNodeSpace(widget->worldPosition());
}

EListView* StageTabLayer::newList(size_t count, float height, const CellMaker& makeCell)
{
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    // Both are posted before the old list is removed, so its loads are told to end while it still
    // exists.
    centre.post(notify::LIST_HEAD_RELEASE_NOTIFICATION);
    centre.post(notify::LIST_ROOT_RELEASE_NOTIFICATION);
    if (EListView* old = m_pList.get()) {
        old->removeFromParent(true);
    }
    // With the 180 wide fallback a step is 180 x 1.09 = 196.2: cell 2 starts at 392.4, and three
    // cells make the content 588.6 wide, including the gap after the last one.
    const float step = cellSize().width * kItemSpacing;
    EListView* list = EListView::create(engine::Size(kViewWidth, height));
    list->setDirection(kEListViewDirectionHorizontal);
    list->setTouchPriority(kListPriority);
    list->setDelegate(this);
    for (size_t i = 0; i < count; ++i) {
        engine::Node* node = makeCell(i);
        node->setPosition(engine::Point(static_cast<float>(i) * step, 0));
        list->addChild(node, 0, kItemTag);
    }
    list->setContentSize(engine::Size(static_cast<float>(count) * step, height));
    return list;
}

void StageTabLayer::showList(EListView* list)
{
    addChild(list, 1);
    m_pList.reset(list);
    ViewManager::GetInstance()->loadEnd();
}

void StageTabLayer::addCellMenu(engine::Node* cell, engine::MenuItem* item, int priority, int z)
{
    MenuExt* menu = MenuExt::createWithItem(item);
    menu->setTouchPriority(priority);
    menu->setPosition(engine::Point(0, 0));
    menu->setDelegate(this);
    cell->addChild(menu, z);
}

bool StageTabLayer::onToucheBegan(engine::Touch* touch, engine::MenuItem* item)
{
    EListView* list = m_pList.get();
    // A button can be scrolled outside the visible part of the list; a touch there is refused, and
    // the list does not see it either.
    if (item == nullptr || list == nullptr || !list->viewScreenRect().containsPoint(touch->getLocation())) {
        return false;
    }
    list->touchBegan(touch);
    return true;
}

void StageTabLayer::onTouchEnded(engine::Touch* touch, engine::MenuItem*)
{
    // The list may have gone since the touch began; the weak reference is then null and the touch
    // is dropped.
    if (EListView* list = m_pList.get()) {
        list->touchEnded(touch);
    }
}

void StageTabLayer::onTouchCancelled(engine::Touch* touch, engine::MenuItem*)
{
    if (EListView* list = m_pList.get()) {
        list->touchCancelled(touch);
    }
}

void StageTabLayer::onTouchMoved(engine::Touch* touch, engine::MenuItem*)
{
    if (EListView* list = m_pList.get()) {
        list->touchMoved(touch);
    }
}
