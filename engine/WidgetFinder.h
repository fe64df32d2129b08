#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {

class Node;
class Widget;
class WidgetGroup;

// Finds layout widgets by name and tells whether a touch at a widget's centre would reach it. The test
// driver and the desktop host's scripted walk both touch widgets through this, so a walk step and a
// test tap agree on what a player could press.
class WidgetFinder
{
public:
    // The first widget of that name below root (root included), depth first in child order; null when
    // there is none or root is null.
    static Widget* find(Node* root, const std::string& name);
    // The first widget of that name in the running scene.
    static Widget* findInRunningScene(const std::string& name);
    // The first widget of that name below root that is shown (see isShown), or null: of several
    // widgets of one name (the rows of a list) any one may be the one on screen.
    static Widget* findShown(Node* root, const std::string& name);
    // The widget group that hosts a widget, or null.
    static WidgetGroup* groupOf(const Widget* widget);
    // The world centre of a widget's rectangle: where a tap on it lands.
    static Point centre(const Widget* widget);
    // Why a touch at the widget's centre would not reach it, or "" when it would as far as its widget
    // group can tell (a touch handler served before the group may still swallow the touch).
    static std::string whyNotTouchable(const Widget* widget);
    // Whether the widget and every ancestor are visible; false for null.
    static bool isShown(const Widget* widget);
};

} // namespace engine
