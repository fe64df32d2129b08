#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Widget.h"

namespace engine {

// A layer that hosts widget trees (roots, usually loaded from layout files) and routes touches to them.
// It also takes plain children (menus, labels, sliders, scroll and table views) through addChild.
//
// Touches: on enter the group registers one targeted, swallowing handler at its touch priority (0 by
// default; setTouchPriority re-registers it at any time), and removes it on exit. Like a layer's, that
// registration comes before the children enter, so at equal priority the group's own menus and child
// handlers (registered later) are served before its widgets. It is the group's own step in its enter,
// so a subclass that runs the plain layer enter instead of the group's registers nothing and may
// register itself as it likes. The group claims a touch only when a widget is hit; moves, the end and a
// cancellation then go to that widget. Losing the handler mid-touch (exit, switched off) cancels the
// widget's touch: it loses its pressed look and hears cancelled, never ended. A disabled group, or one
// that is hidden or has a hidden ancestor, takes no touches.
//
// A child widget's touch that moves more than 5 points along a scrolling ancestor's axis is handed to
// that ancestor: the child hears cancelled and loses its focus, and the ancestor scrolls.
//
// The group has a per-frame update, scheduled on enter, which stopUpdates() stops.
class WidgetGroup : public Layer
{
public:
    static WidgetGroup* create();

    WidgetGroup();
    ~WidgetGroup() override;
    const char* kindName() const override { return "WidgetGroup"; }

    void addWidget(Widget* root, int zOrder = 0);
    void removeWidget(Widget* root, bool cleanup = true);
    void removeAllWidgets(bool cleanup = true);
    std::vector<Widget*> roots() const;
    // Across every root (the roots themselves included), depth-first in child order.
    Widget* findWidget(const std::string& name) const;
    template <typename T>
    T* findWidgetAs(const std::string& name) const
    {
        return dynamic_cast<T*>(findWidget(name));
    }
    // The widget a touch at this world point would reach, or null.
    Widget* hitWidgetAt(const Point& world) const;
    // The widget that holds the touch with that id, or null.
    Widget* widgetHoldingTouch(int touchId) const;

    void enter() override;
    void exit() override;

    // These hide the layer's own switches: a group's touch state is its widget handler.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_groupTouchEnabled; }

    // Public so that a parent can forward touches; began says whether a widget was hit.
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void update(float dt) override { (void)dt; }
    void stopUpdates() { unscheduleUpdate(); }

protected:
    // The group's registration step, run by enter() after the layer's enter.
    virtual void registerWidgetTouch();
    void unregisterWidgetTouch();
    void registerTouchHandler() override { registerWidgetTouch(); }

private:
    struct Tracking {
        Widget* target; // retained
        Point start;
    };
    // Forgets the touch; returns its widget, still retained for the caller to release, or null when
    // the touch is not tracked.
    Widget* stopTracking(int id);

    bool m_groupTouchEnabled = true;
    std::map<int, Tracking> m_tracking;
};

} // namespace engine
