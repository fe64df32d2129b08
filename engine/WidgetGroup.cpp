/*
 * Hosts widget trees and turns touches into press calls on single widgets. touchBegan hit-tests
 * the roots and records the hit under the touch id with its start point; moves, the end or a
 * cancellation look up that record instead of testing again. Each record owns one reference to its
 * target, which is swapped when a scrolling ancestor takes over and given up when tracking stops.
 */
#include "engine/WidgetGroup.h"

#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

WidgetGroup* WidgetGroup::create()
{
    WidgetGroup* group = new WidgetGroup();
    group->autorelease();
    return group;
}

WidgetGroup::WidgetGroup() = default;

WidgetGroup::~WidgetGroup()
{
    // Touches still tracked here got no end or cancellation, so their references are dropped now.
    for (auto& entry : m_tracking) {
        entry.second.target->release();
    }
}

void WidgetGroup::addWidget(Widget* root, int zOrder)
{
    if (root != nullptr) {
        addChild(root, zOrder);
    }
}

void WidgetGroup::removeWidget(Widget* root, bool cleanup)
{
    if (root != nullptr && root->getParent() == this) {
        removeChild(root, cleanup);
    }
}

void WidgetGroup::removeAllWidgets(bool cleanup)
{
    // roots() returns a separate vector, so removing children does not disturb this loop. Children
    // that are not widgets stay.
    for (Widget* root : roots()) {
        removeChild(root, cleanup);
    }
}

std::vector<Widget*> WidgetGroup::roots() const
{
    std::vector<Widget*> result;
    for (Node* child : children()) {
        if (Widget* w = dynamic_cast<Widget*>(child)) {
            result.push_back(w);
        }
    }
    return result;
}

Widget* WidgetGroup::findWidget(const std::string& name) const
{
    for (Widget* root : roots()) {
        if (root->getName() == name) {
            return root;
        }
        if (Widget* found = root->findByName(name)) {
            return found;
        }
    }
    return nullptr;
}

Widget* WidgetGroup::hitWidgetAt(const Point& world) const
{
    const std::vector<Widget*> all = roots();
    // Last root first: where roots overlap, the later child wins.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (Widget* hit = (*it)->hitWidget(world)) {
            return hit;
        }
    }
    return nullptr;
}

Widget* WidgetGroup::widgetHoldingTouch(int touchId) const
{
    auto it = m_tracking.find(touchId);
    return it == m_tracking.end() ? nullptr : it->second.target;
}

void WidgetGroup::enter()
{
    // Before the children enter, as a layer registers: the group's own menus and child handlers of the
    // same priority are served before its widgets.
    if (m_groupTouchEnabled) {
        registerWidgetTouch();
    }
    Layer::enter();
    scheduleUpdate();
}

void WidgetGroup::exit()
{
    unregisterWidgetTouch();
    Layer::exit();
}

void WidgetGroup::registerWidgetTouch()
{
    TouchDispatcher::shared().addHandler(this, getTouchPriority(), true);
    markTouchRegistered(true);
}

void WidgetGroup::unregisterWidgetTouch()
{
    TouchDispatcher::shared().removeHandler(this);
    markTouchRegistered(false);
}

void WidgetGroup::setTouchEnabled(bool enabled)
{
    if (enabled == m_groupTouchEnabled) {
        return;
    }
    m_groupTouchEnabled = enabled;
    // Outside a running scene only the flag changes; enter() reads it and registers then.
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerWidgetTouch();
    } else {
        unregisterWidgetTouch();
    }
}

bool WidgetGroup::touchBegan(Touch* touch)
{
    // A second began for an id already tracked is refused: it would overwrite the record and lose
    // the retained target.
    if (!m_groupTouchEnabled || !isVisibleWithAncestors() || m_tracking.count(touch->getId()) != 0) {
        return false;
    }
    const Point p = touch->getLocation();
    Widget* hit = hitWidgetAt(p);
    if (hit == nullptr) {
        return false;
    }
    // Retained and recorded before pressBegan, so the widget stays alive and widgetHoldingTouch
    // already reports it while its press code runs.
    hit->retain();
    m_tracking[touch->getId()] = Tracking { hit, p };
    hit->pressBegan(p);
    return true;
}

void WidgetGroup::touchMoved(Touch* touch)
{
    auto it = m_tracking.find(touch->getId());
    if (it == m_tracking.end()) {
        return;
    }
    const Point p = touch->getLocation();
    Widget* target = it->second.target;
    // Nearest ancestor first: of nested containers, the innermost that agrees takes the touch.
    // After a handover the walk starts above the new target, so an outer container can still take
    // over from an inner one.
    for (Node* n = target->getParent(); n != nullptr; n = n->getParent()) {
        Widget* container = dynamic_cast<Widget*>(n);
        if (container == nullptr || !container->interceptsChildTouches()
            || !container->shouldTakeOverTouch(it->second.start, p)) {
            continue;
        }
        // The container takes the touch over from where it began, so it scrolls the whole way.
        const Point start = it->second.start;
        // The record is switched before the press calls, so code they run finds the container as
        // holder. With a start at y 100 and a move to 110, the container gets pressBegan at 100,
        // then pressMoved at 110.
        container->retain();
        it->second.target = container;
        target->pressCancelled(p);
        target->releaseLater();
        container->pressBegan(start);
        container->pressMoved(p);
        return;
    }
    target->pressMoved(p);
}

Widget* WidgetGroup::stopTracking(int id)
{
    auto it = m_tracking.find(id);
    if (it == m_tracking.end()) {
        return nullptr;
    }
    Widget* target = it->second.target;
    // Erased before the caller makes its press call, so the id is already free by then.
    m_tracking.erase(it);
    return target;
}

void WidgetGroup::touchEnded(Touch* touch)
{
    if (Widget* target = stopTracking(touch->getId())) {
        target->pressEnded(touch->getLocation());
        // Gives up the reference taken in touchBegan or at a handover, once the press call is done
        // with the widget.
        target->releaseLater();
    }
}

void WidgetGroup::touchCancelled(Touch* touch)
{
    if (Widget* target = stopTracking(touch->getId())) {
        target->pressCancelled(touch->getLocation());
        target->releaseLater();
    }
}

} // namespace engine
