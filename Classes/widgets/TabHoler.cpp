/*
 * Holds the buttons, menu items and content nodes of a fixed set of tabs and switches between
 * them. The setters pass through hold(), which keeps the reference counts balanced, and the two
 * show methods update their own kind of button before showContent() sets which node is visible.
 */
#include "widgets/TabHoler.h"

#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Widget.h"

namespace {

template <typename T>
void hold(T*& slot, T* value)
{
    // Retain comes before release, so setting the same object again cannot destroy it when the
    // slot holds its last reference.
    if (value != nullptr) {
        value->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = value;
}

} // namespace

TabHoler* TabHoler::create()
{
    auto* holder = new TabHoler();
    // The caller must retain the holder to keep it beyond the autorelease pool.
    holder->autorelease();
    return holder;
}

TabHoler::~TabHoler()
{
    for (int i = 0; i < kTabCount; ++i) {
        // Storing null releases the slot; the cast gives the template its type.
        hold(m_buttons[i], static_cast<engine::Widget*>(nullptr));
        hold(m_contents[i], static_cast<engine::Node*>(nullptr));
        hold(m_items[i], static_cast<engine::MenuItem*>(nullptr));
    }
}

void TabHoler::setTabButton(int tab, engine::Widget* button)
{
    if (isTab(tab)) {
        hold(m_buttons[tab], button);
    }
}

void TabHoler::setTabContent(int tab, engine::Node* content)
{
    if (isTab(tab)) {
        hold(m_contents[tab], content);
    }
}

void TabHoler::setTabMenuItem(int tab, engine::MenuItem* item)
{
    if (isTab(tab)) {
        hold(m_items[tab], item);
    }
}

engine::Widget* TabHoler::getTabButton(int tab) const
{
    return isTab(tab) ? m_buttons[tab] : nullptr;
}

engine::Node* TabHoler::getTabContent(int tab) const
{
    return isTab(tab) ? m_contents[tab] : nullptr;
}

engine::MenuItem* TabHoler::getTabMenuItem(int tab) const
{
    return isTab(tab) ? m_items[tab] : nullptr;
}

void TabHoler::showContent(int tab)
{
    for (int i = 0; i < kTabCount; ++i) {
        if (m_contents[i] != nullptr) {
            m_contents[i]->setVisible(i == tab);
        }
    }
}

void TabHoler::showTabByTabType(int tab)
{
    for (int i = 0; i < kTabCount; ++i) {
        engine::Widget* button = m_buttons[i];
        if (button == nullptr) {
            continue;
        }
        const bool chosen = i == tab;
        // The two modes change different flags, so choose the mode before the first switch.
        if (m_isBtnVisible && isTab(tab)) {
            button->setTouchEnabled(!chosen);
        } else {
            button->setEnabled(!chosen);
        }
    }
    showContent(tab);
}

void TabHoler::showMenuTabByTabType(int tab)
{
    for (int i = 0; i < kTabCount; ++i) {
        if (m_items[i] != nullptr) {
            m_items[i]->setEnabled(i != tab);
        }
    }
    showContent(tab);
}
