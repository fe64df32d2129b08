#pragma once

#include "engine/Geometry.h"

namespace engine {

class Touch;

// Something that takes touches from the touch dispatcher. touchBegan() claims the touch by returning
// true; the claimer then hears that touch's moves and its end (or cancellation). A handler taken out of
// the dispatcher while it holds a touch hears that touch cancelled: touchCancelled is where an owner
// lets go of a touch without acting on it (unselect, unpress, stop dragging), whatever ended it.
//
// Handlers that are engine objects (layers, menus, widget groups ...) are dropped from the dispatcher
// automatically when they are destroyed; owners still remove their registration explicitly on exit.
class TouchHandler
{
public:
    virtual ~TouchHandler() = default;

    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* touch) { (void)touch; }
    virtual void touchEnded(Touch* touch) { (void)touch; }
    virtual void touchCancelled(Touch* touch) { (void)touch; }
    // A filter that, for the moment, takes touches beginning at this world point only to keep them from
    // what lies below (a tutorial step that lets other controls through): a scripted player waits for
    // it to let go instead of touching. The default holds nothing back.
    virtual bool holdsBackAt(const Point& location) const
    {
        (void)location;
        return false;
    }
};

} // namespace engine
