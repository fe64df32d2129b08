/*
 * Builds a modal dialog from one layout and gives derived dialogs helpers for finding widgets,
 * wiring touches and closing. A derived init calls initWithLayout first, because the widget
 * lookups search the root it loads. Leaving the scene drops the dialog's notifications.
 */
#include "lobby/HallDialogBase.h"

#include "data/DataManager.h"
#include "engine/ImageView.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Panel.h"
#include "engine/Widget.h"
#include "framework/MusicManager.h"

namespace {
// The widget whose picture is the layout's background.
engine::Widget* backgroundOf(engine::Widget* root)
{
    // A root panel with its own picture wins over its children. Otherwise the first image among
    // the direct children is taken; deeper images are not searched.
    auto* panel = dynamic_cast<engine::Panel*>(root);
    if (panel != nullptr && !panel->backgroundImage().empty()) {
        return root;
    }
    for (engine::Widget* child : root->childWidgets()) {
        if (dynamic_cast<engine::ImageView*>(child) != nullptr) {
            return child;
        }
    }
    return nullptr;
}
} // namespace

bool HallDialogBase::initWithLayout(const char* layout, int priority)
{
    if (!initWithNone()) {
        return false;
    }
    m_layout = layout;
    m_pRoot = engine::LayoutReader::load(layout);
    if (m_pRoot == nullptr) {
        return false;
    }
    m_pPanel->addWidget(m_pRoot);
    setCloseBtnShow(false);
    setDialogTouch(true);
    changePriorityWithMenu(priority);
    // Without a background no inside node is set, yet the dialog still counts as built.
    if (engine::Widget* background = backgroundOf(m_pRoot)) {
        const engine::Rect local = background->localRect();
        // The centre goes through world coordinates because the background sits inside the layout
        // while the new node is a child of the dialog. The layout is already in the panel by now,
        // so its parents' positions count.
        const engine::Point centre = background->convertToWorldSpace(
            engine::Point(local.midX(), local.midY()));
        engine::Node* inside = engine::Node::create();
        inside->setAnchorPoint(engine::Point(0.5f, 0.5f));
        inside->setContentSize(background->size());
        inside->setPosition(convertToNodeSpace(centre));
        addChild(inside);
        setInsideNode(inside);
    }
    return true;
}

engine::Widget* HallDialogBase::widget(const char* name) const
{
    engine::Widget* found = m_pRoot != nullptr ? m_pRoot->findByName(name) : nullptr;
    if (found == nullptr) {
        ENGINE_WARN("%s lacks %s", m_layout.c_str(), name);
    }
    return found;
}

void HallDialogBase::onEnded(engine::Widget* widget, std::function<void()> action)
{
    if (widget == nullptr) {
        return;
    }
    // This replaces the widget's earlier handler, so a second call for the same widget wins. The
    // action is moved into the handler and lives as long as it does.
    widget->onTouchEvent = [action = std::move(action)](engine::Widget*, engine::WidgetTouchEvent event) {
        if (event == engine::WidgetTouchEvent::Ended) {
            action();
        }
    };
}

void HallDialogBase::click()
{
    MusicManager::GetInstance()->playEffect(MusicManager::kClickEffect, false);
}

const std::string& HallDialogBase::uiText(const std::string& key)
{
    return DataManager::GetInstance()->UiTexts.get(key);
}

void HallDialogBase::close()
{
    // Removal can destroy the dialog, so callers should not touch its members afterwards.
    removeFromParent(true);
}

void HallDialogBase::exit()
{
    // Done before the base's exit, so no notification reaches a dialog that is leaving.
    engine::NotificationCenter::shared().removeAllObservers(this);
    BaseModalLayer::exit();
}
