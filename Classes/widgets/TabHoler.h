#pragma once

#include "engine/Ref.h"

namespace engine {
class MenuItem;
class Node;
class Widget;
} // namespace engine

enum TabType {
    kTabType0 = 0,
    kTabType1 = 1,
    kTabType2 = 2,
    kTabType3 = 3,
};

// Switches between up to four tabs: each has a button (a widget or a menu item) and a content node.
// The chosen tab's button cannot be pressed again and only its content is shown. Empty places are
// skipped. The holder keeps a reference to every button and content node it is given.
class TabHoler : public engine::Ref
{
public:
    static constexpr int kTabCount = 4;

    static TabHoler* create();
    TabHoler() = default;
    ~TabHoler() override;
    TabHoler(const TabHoler&) = delete;
    TabHoler& operator=(const TabHoler&) = delete;

    // A tab outside 0..3 is ignored.
    void setTabButton(int tab, engine::Widget* button);
    void setTabContent(int tab, engine::Node* content);
    void setTabMenuItem(int tab, engine::MenuItem* item);
    engine::Widget* getTabButton(int tab) const;
    engine::Node* getTabContent(int tab) const;
    engine::MenuItem* getTabMenuItem(int tab) const;

    // Widget buttons. With visible buttons the others take touches and the chosen one does not;
    // otherwise the others are enabled and the chosen one disabled (showing its disabled picture).
    // A tab outside 0..3 enables every button and hides every content node.
    void showTabByTabType(int tab);
    // Menu items: the others enabled, the chosen one disabled (its disabled picture is the selected look).
    void showMenuTabByTabType(int tab);

    void setIsBtnVisible(bool visible) { m_isBtnVisible = visible; }
    bool getIsBtnVisible() const { return m_isBtnVisible; }

private:
    static bool isTab(int tab) { return tab >= 0 && tab < kTabCount; }
    void showContent(int tab);

    engine::Widget* m_buttons[kTabCount] = {};
    engine::Node* m_contents[kTabCount] = {};
    engine::MenuItem* m_items[kTabCount] = {};
    bool m_isBtnVisible = false;
};
