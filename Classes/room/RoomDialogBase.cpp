#include "room/RoomDialogBase.h"

#include "data/DataManager.h"
#include "engine/ImageView.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/MusicManager.h"
#include "framework/ViewManager.h"
#include "widgets/BaseScene.h"

bool RoomDialogBase::initStandard(const char* layout, bool withInsideNode)
{
    if (!initWithNone()) {
        return false;
    }
    setDialogTouch(true);
    m_layout = layout;
    m_pRoot = engine::LayoutReader::load(layout);
    if (m_pRoot == nullptr) {
        return false;
    }
    m_pRoot->setPosition(engine::Point(0, 0));
    m_pPanel->addWidget(m_pRoot);
    if (withInsideNode) {
        for (engine::Widget* child : m_pRoot->childWidgets()) {
            if (dynamic_cast<engine::ImageView*>(child) == nullptr) {
                continue;
            }
            const engine::Rect root = m_pRoot->localRect();
            auto* inside = engine::Node::create();
            inside->setAnchorPoint(engine::Point(0.5f, 0.5f));
            inside->setContentSize(child->size());
            inside->setPosition(m_pRoot->getPosition()
                                + engine::Point(root.origin.x + root.size.width / 2, root.origin.y + root.size.height / 2));
            m_pPanel->addChild(inside);
            setInsideNode(inside);
            break;
        }
    }
    setCloseBtnShow(false);
    changePriorityWithMenu(kRoomDialogPriority);
    setPosition(engine::Point(0, 0));
    return true;
}

engine::Widget* RoomDialogBase::widget(const char* name)
{
    engine::Widget* found = m_pRoot != nullptr ? m_pRoot->findByName(name) : nullptr;
    if (found == nullptr) {
        m_missing.push_back(name);
    }
    return found;
}

bool RoomDialogBase::widgetsFound()
{
    if (m_missing.empty()) {
        return true;
    }
    std::string names;
    for (const std::string& name : m_missing) {
        names += (names.empty() ? "" : ", ") + name;
    }
    ENGINE_WARN("%s lacks %s", m_layout.c_str(), names.c_str());
    return false;
}

void RoomDialogBase::onEnded(engine::Widget* widget, std::function<void()> action)
{
    widget->onTouchEvent = [action = std::move(action)](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            action();
        }
    };
}

void RoomDialogBase::click()
{
    MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect, false);
}

void RoomDialogBase::showNotice(const std::string& text)
{
    if (BaseScene* scene = ViewManager::GetInstance()->getCurrentView()) {
        scene->showMessage(text.c_str());
    }
}

const std::string& RoomDialogBase::uiText(const std::string& key)
{
    return DataManager::GetInstance()->UiTexts.get(key);
}

void RoomDialogBase::close()
{
    removeFromParent(true);
}

void RoomDialogBase::exit()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
    BaseModalLayer::exit();
}
