/*
 * Connects a tappable node to a handler on a target it does not own. A map from each target to its
 * items lets the destruction hook clear the pointers of a dying target, so activate does not call
 * into a destroyed object. setTarget, the destructor and the hook must keep that map in step with
 * m_target.
 */
#include "engine/MenuItem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
// The items of each target, so a dying target can be forgotten at once.
std::unordered_map<Ref*, std::vector<MenuItem*>>& itemsByTarget()
{
    static std::unordered_map<Ref*, std::vector<MenuItem*>> items;
    return items;
}

void forget(Ref* target, MenuItem* item)
{
    auto it = itemsByTarget().find(target);
    if (it == itemsByTarget().end()) {
        return;
    }
    std::vector<MenuItem*>& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    // Empty lists go too, so the map holds only targets that some item still points to.
    if (list.empty()) {
        itemsByTarget().erase(it);
    }
}
} // namespace

MenuItem::MenuItem()
{
    m_anchor = Point(0.5f, 0.5f);
    Ref::addDestructionHook(&MenuItem::onRefDestroyed);
}

MenuItem::~MenuItem() { forget(m_target, this); }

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
    auto it = itemsByTarget().find(dying);
    if (it == itemsByTarget().end()) {
        return;
    }
    // Copied because the erase destroys the list.
    const std::vector<MenuItem*> items = it->second;
    itemsByTarget().erase(it);
    for (MenuItem* item : items) {
        item->m_target = nullptr;
        item->m_handler = nullptr;
    }
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler handler)
{
    // A new handler on the same target keeps the existing entry, so an item is not listed twice.
    if (target != m_target) {
        forget(m_target, this);
        if (target != nullptr) {
            itemsByTarget()[target].push_back(this);
        }
    }
    m_target = target;
    m_handler = handler;
}

void MenuItem::activate()
{
    if (!m_enabled) {
        return;
    }
    // The item must outlive this call, since m_callback is read after it; Menu::touchEnded holds a
    // reference for that.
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
    // Without an area the transform has no inverse. Scales of 0.5 and 0.5 give 0.25 and pass,
    // while a scale of 0 gives 0. The absolute value lets mirrored items through.
    if (std::fabs(t.a * t.d - t.b * t.c) < 1e-12f) {
        return false;
    }
    // Moving the point into the item's space keeps the test exact for rotated items, where a
    // bounding box would be too large.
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
