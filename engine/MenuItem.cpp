#include "engine/MenuItem.h"

#include <cmath>
#include <unordered_set>

namespace engine {

namespace {
// Items that have a target, so a dying target can be forgotten.
std::unordered_set<MenuItem*>& itemsWithTargets()
{
    static std::unordered_set<MenuItem*> items;
    return items;
}
} // namespace

MenuItem::MenuItem()
{
    m_anchor = Point(0.5f, 0.5f);
    Ref::addDestructionHook(&MenuItem::onRefDestroyed);
}

MenuItem::~MenuItem() { itemsWithTargets().erase(this); }

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler handler) { return create(Size(), target, handler); }

MenuItem* MenuItem::create(const Size& size, Ref* target, SEL_MenuHandler handler)
{
    MenuItem* item = new MenuItem();
    item->setContentSize(size);
    item->setTarget(target, handler);
    item->autorelease();
    return item;
}

void MenuItem::onRefDestroyed(Ref* dying)
{
    std::unordered_set<MenuItem*>& items = itemsWithTargets();
    if (items.empty()) {
        return;
    }
    for (MenuItem* item : items) {
        if (item->m_target == dying) {
            item->m_target = nullptr;
            item->m_handler = nullptr;
        }
    }
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler handler)
{
    m_target = target;
    m_handler = handler;
    if (target != nullptr) {
        itemsWithTargets().insert(this);
    } else {
        itemsWithTargets().erase(this);
    }
}

void MenuItem::activate()
{
    if (!m_enabled) {
        return;
    }
    if (m_target != nullptr && m_handler != nullptr) {
        (m_target->*m_handler)(this);
    }
    if (m_callback) {
        // A copy: the callback may replace itself.
        Callback callback = m_callback;
        callback(this);
    }
}

void MenuItem::select() { m_selected = true; }

void MenuItem::unselect() { m_selected = false; }

void MenuItem::setEnabled(bool enabled) { m_enabled = enabled; }

bool MenuItem::containsWorldPoint(const Point& world) const
{
    const AffineTransform t = nodeToWorldTransform();
    if (std::fabs(t.a * t.d - t.b * t.c) < 1e-12f) {
        return false;
    }
    const Point local = t.inverse().apply(world);
    return localContentRect().containsPoint(local);
}

std::string MenuItem::debugDetails() const
{
    std::string out = m_enabled ? "enabled" : "disabled";
    if (m_selected) {
        out += " selected";
    }
    return out;
}

} // namespace engine
