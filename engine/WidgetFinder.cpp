/*
 * Searches node trees for widgets by name and works out whether a touch at a widget's centre would
 * get to it. The searches recurse and keep no state. The touch check climbs to the widget's group,
 * tests conditions of the group and then of the widget, and ends with the group's own hit test at
 * the centre point.
 */
#include "engine/WidgetFinder.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"

namespace engine {

Widget* WidgetFinder::find(Node* root, const std::string& name)
{
    if (root == nullptr) {
        return nullptr;
    }
    // A node with the right name that is not a Widget does not end the search; its children are
    // still tried.
    if (root->getName() == name) {
        if (Widget* widget = dynamic_cast<Widget*>(root)) {
            return widget;
        }
    }
    for (Node* child : root->children()) {
        if (Widget* found = find(child, name)) {
            return found;
        }
    }
    return nullptr;
}

Widget* WidgetFinder::findShown(Node* root, const std::string& name)
{
    // A hidden node hides everything below it.
    if (root == nullptr || !root->isVisible()) {
        return nullptr;
    }
    if (root->getName() == name) {
        Widget* widget = dynamic_cast<Widget*>(root);
        // The descent has checked visibility only from root down, while isShown also covers
        // ancestors above root. It also takes the null of a failed cast.
        if (isShown(widget)) {
            return widget;
        }
    }
    for (Node* child : root->children()) {
        if (Widget* found = findShown(child, name)) {
            return found;
        }
    }
    return nullptr;
}

Widget* WidgetFinder::findInRunningScene(const std::string& name)
{
    return find(Director::shared().runningScene(), name);
}

WidgetGroup* WidgetFinder::groupOf(const Widget* widget)
{
    for (Node* n = widget != nullptr ? widget->getParent() : nullptr; n != nullptr; n = n->getParent()) {
        if (WidgetGroup* group = dynamic_cast<WidgetGroup*>(n)) {
            return group;
        }
    }
    return nullptr;
}

Point WidgetFinder::centre(const Widget* widget)
{
    const Rect r = widget->localRect();
    // A local rectangle from (0, 0) to (100, 40) gives (50, 20) before the conversion. widget must
    // not be null.
    return widget->convertToWorldSpace(Point(r.midX(), r.midY()));
}

std::string WidgetFinder::whyNotTouchable(const Widget* widget)
{
    // The first condition that fails is the answer, so the order decides which reason is reported
    // when several apply.
    if (widget == nullptr) {
        return "no such widget";
    }
    WidgetGroup* group = groupOf(widget);
    if (group == nullptr) {
        return "not in a widget group";
    }
    if (!group->isRunning()) {
        return "its widget group is not in the running scene";
    }
    if (!group->isTouchEnabled() || !TouchDispatcher::shared().hasHandler(group)) {
        return "its widget group takes no touches";
    }
    if (!group->isVisibleWithAncestors()) {
        return "its widget group is hidden";
    }
    if (!widget->isTouchEnabled()) {
        return "it is not touch-enabled";
    }
    if (!widget->isEnabled()) {
        return "it is disabled";
    }
    if (!widget->isVisibleWithAncestors()) {
        return "it or an ancestor is hidden";
    }
    const Point p = centre(widget);
    if (!widget->containsWorldPoint(p)) {
        return "its centre is clipped away or it has no size";
    }
    // Passing the checks above is not enough, as another widget may take the point first. A "?"
    // means the hit test found nothing.
    Widget* top = group->hitWidgetAt(p);
    if (top != widget) {
        return "it is covered by \"" + (top != nullptr ? top->getName() : std::string("?")) + "\"";
    }
    return std::string();
}

bool WidgetFinder::isShown(const Widget* widget) { return widget != nullptr && widget->isVisibleWithAncestors(); }

} // namespace engine
