#pragma once

#include "engine/Node.h"
#include "engine/TouchHandler.h"

namespace engine {

// A node that takes touches for itself while it runs: its swallowing handler is registered on enter at
// its touch priority, moves with a priority change while registered, and is removed on exit (and when
// the node goes). Subclasses that override enter or exit call these.
class SwallowingTouchNode : public Node, public TouchHandler
{
public:
    ~SwallowingTouchNode() override;

    void setTouchPriority(int priority);
    int touchPriority() const { return m_priority; }

    void enter() override;
    void exit() override;

protected:
    SwallowingTouchNode() = default;
    // The first half of exit: the handler goes, the node is still running.
    void removeTouchHandler();

private:
    int m_priority = 0;
    bool m_registered = false;
};

} // namespace engine
